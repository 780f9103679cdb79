#pragma once

#include "game/persistence/Record.h"

namespace corvane::persistence {

/// The clan leaderboard's rewards as last fetched, the rounds already reported, and the rounds
/// whose rewards the player has claimed: a claim holds even before the services have heard of it.
struct LeaderboardRewardData : SyncableData {
    std::vector<engine::Json> Clans;
    std::int64_t roundForStartAnalytics = 0;
    std::int64_t roundForEndAnalytics = 0;
    std::vector<std::int64_t> claimedRounds;
    FIELDS_WITH_BASE(SyncableData, Clans, roundForStartAnalytics, roundForEndAnalytics,
                     claimedRounds)
};

extern const SyncedRecord<LeaderboardRewardData> leaderboardRewardRecord;

}  // namespace corvane::persistence
