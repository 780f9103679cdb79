/*
 * Keeps the state of the follower boost that a video earns, and turns it into a multiplier. The
 * watch count and the boost's end time live in the cached ad record, while the limit, factor and
 * duration come from the remote config. StartBoost stores a new end time and then goes through
 * RestoreBoost, which registers the multiplier from the record.
 */
#include "game/economy/followers/ads/SubscribersAdsDataHandler.h"

#include "game/core/network/NetworkUtility.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/public/FollowerMultipliers.h"
#include "game/persistence/monetization/AdsCacheData.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::economy {

REGISTER(SubscriberAdsConfig);

namespace {

using core::ServerTime;

constexpr std::int64_t kSecondsPerMinute = 60;

// Returns a reference, so assignments through it change the cached record itself.
monetization::SubscriberAdsData& Counters() {
    return monetization::adsCacheRecord->subscriberAdsData;
}

unsigned WatchesToday() {
    return monetization::WatchesToday(Counters().adWatchCount, Counters().lastAdWatchTime);
}

/// It counts only while the player is online.
class SubscriberAdMultiplier : public ISubscriberMultiplier {
    float Multiplier() const override {
        // Asked at every call, so a lost connection takes effect without the multiplier being
        // removed.
        const bool isOnline = core::NetworkUtility::HasInternetConnectivity();
        return isOnline ? SubscriberAdsConfig::Get().multiplier : 0;
    }
};

}  // namespace

const SubscribersAdsConfigInfo& SubscriberAdsConfig::Get() {
    return persistence::DataController<SubscriberAdsConfig>::Data()->subscribersAdsData;
}

bool SubscribersAdsDataHandler::DailyLimitExhausted() const {
    const unsigned limit = SubscriberAdsConfig::Get().dailyLimit;
    // With a limit of 3, counts 0 to 2 pass and 3 is exhausted.
    return limit != 0 && WatchesToday() >= limit;
}

void SubscribersAdsDataHandler::CountWatch() const {
    // WatchesToday reads the previous lastAdWatchTime, so the count must be worked out before the
    // time is overwritten.
    Counters().adWatchCount = static_cast<int>(WatchesToday()) + 1;
    Counters().lastAdWatchTime = ServerTime::EpochSeconds();
}

void SubscribersAdsDataHandler::StartBoost() {
    const unsigned minutes = SubscriberAdsConfig::Get().multiplerDuration;
    // Replaces the end time and does not extend it: 30 minutes end 1800 seconds from now. It must
    // be stored before RestoreBoost reads it.
    Counters().boosterEndTime = ServerTime::EpochSeconds() + minutes * kSecondsPerMinute;
    economy::AddFollowerMultiplierTime(static_cast<int>(minutes));
    SubscribersAdsDataHandler().RestoreBoost();
}

void SubscribersAdsDataHandler::RestoreBoost() const {
    // The boost is applied while the switch is true; false leaves the stored end time untouched.
    if (!KillSwitch()) return;
    economy::AddFollowerMultiplier(MakeShared<SubscriberAdMultiplier>(), Counters().boosterEndTime);
}

std::int64_t SubscribersAdsDataHandler::BoostSecondsLeft() {
    return std::max<std::int64_t>(Counters().boosterEndTime - ServerTime::EpochSeconds(), 0);
}

}  // namespace corvane::economy
