#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/persistence/store/SyncableData.h"

namespace corvane::persistence {

/// How far the player is in the daily rewards; kept under "DailyReward".
struct DailyReward : SyncableData {
    std::int64_t lastCollectTimeStamp = 0;  ///< UTC epoch seconds
    int lastRewardDay = -1;                 ///< -1 before the first collection
    int currentRewardSeq = 0;
    std::optional<std::vector<int>> tagIndex;
    std::optional<std::vector<int>> characterIndex;
    bool hasFirstSessionChecked = false;
    std::string pendingRewards;
    FIELDS_WITH_BASE(SyncableData, lastCollectTimeStamp, lastRewardDay, currentRewardSeq, tagIndex,
                     characterIndex, hasFirstSessionChecked, pendingRewards)
};

}  // namespace corvane::persistence
