/*
 * Looks up what a video is worth for a given paid booster. The first entry of that type wins, and
 * a type without an entry is worth 0.
 */
#include "game/level/offers/AdWatchReviveBoosterData.h"

namespace corvane::level {

REGISTER(AdWatchReviveBoosterData);

float AdWatchReviveBoosterData::GetBoosterValue(BoosterTypes paidType) const {
    for (const auto& reward : adWatchReviveBoosterRewardDatas) {
        if (reward.boosterType == paidType) return reward.value;
    }
    return 0;
}

}  // namespace corvane::level
