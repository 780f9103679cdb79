/*
 * Decides whether a rewarded video can be offered, and runs one from request to end. A showing
 * goes through the rewarded video controller, whose callbacks grant the goods and then tell the
 * caller whether they were earned.
 */
#include "game/persistence/monetization/AdsDataHandler.h"

#include <memory>

#include "game/analytics/public/Analytics.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/public/Grant.h"
#include "game/monetization/ads/AdsController.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::monetization {

bool AdsDataHandler::IsAdsAvailable() const {
    return KillSwitch() && !DailyLimitExhausted() && IsVideoReady();
}

bool AdsDataHandler::IsVideoReady() { return RewardVideoAdsController::Me().IsAdsAvailable(); }

bool AdsDataHandler::IsLevelReached(std::uint32_t unlockLevel) {
    return level::LevelProgressManager::GetLevel(1, 1) >= unlockLevel;
}

bool AdsDataHandler::IsOnEarlierDay(std::int64_t epochSeconds) {
    // Compares whole days, not elapsed time: with 86400 seconds to a day, 86399 is day 0 and 86400
    // is day 1. A time of zero or less is never earlier.
    return epochSeconds > 0 &&
           epochSeconds / kSecondsPerDay < ServerTime::EpochSeconds() / kSecondsPerDay;
}

void AdsDataHandler::OnAdWatchComplete() const {
    CountWatch();
    adsCacheRecord.Save();
    const std::string placement = AdPlacement();
    if (!placement.empty()) analytics::SendFirebaseEvent("Ad_Watched", {{"AdType", placement}});
}

void AdsDataHandler::RequestVideo(Action<> onRewarded, Action<bool> onOver) const {
    // Shared by both callbacks, which may run after this function has returned.
    const auto wasRewarded = std::make_shared<bool>(false);
    const Action<> finish = [wasRewarded, onOver] { onOver(*wasRewarded); };
    const Action<> reward = [wasRewarded, onRewarded] {
        // The goods and the count of watches, as one.
        economy::Run({.name = "ad_reward", .Execute = [&] {
                          // Runs before the flag is set, so a grant that throws is not reported as
                          // rewarded.
                          onRewarded();
                          *wasRewarded = true;
                      }});
    };
    RewardVideoAdsController::Me().ShowAd({AdPlacement(), reward, finish, finish});
}

}  // namespace corvane::monetization
