/*
 * Defines the leaderboard reward record, which is synced in the upload direction only.
 */
#include "game/persistence/records/LeaderboardRewardData.h"

namespace corvane::persistence {

const SyncedRecord<LeaderboardRewardData> leaderboardRewardRecord{
    "LeaderboardReward", {}, SyncDirection::UploadOnly};

}  // namespace corvane::persistence
