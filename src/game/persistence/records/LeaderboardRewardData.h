#pragma once

#include "game/persistence/Record.h"

namespace corvane::persistence {

/// The clan leaderboard's rewards as last fetched, and the rounds already reported.
struct LeaderboardRewardData : SyncableData {
    std::vector<engine::Json> Clans;
    std::int64_t roundForStartAnalytics = 0;
    std::int64_t roundForEndAnalytics = 0;
    FIELDS_WITH_BASE(SyncableData, Clans, roundForStartAnalytics, roundForEndAnalytics)
};

extern const SyncedRecord<LeaderboardRewardData> leaderboardRewardRecord;

}  // namespace corvane::persistence
