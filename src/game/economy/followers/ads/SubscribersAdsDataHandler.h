#pragma once

#include "game/persistence/monetization/AdsDataHandler.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::economy {

struct SubscribersAdsConfigInfo {
    bool killSwitch = false;  ///< true offers the boost
    float multiplier = 0;
    unsigned dailyLimit = 0;         ///< 0 for none
    unsigned multiplerDuration = 0;  ///< minutes
    std::string adPlacement;
    FIELDS(killSwitch, multiplier, dailyLimit, multiplerDuration, adPlacement)
};

class SubscriberAdsConfig : public persistence::FirebaseAsset {
    ASSET(SubscriberAdsConfig, FirebaseAsset, subscribersAdsData)

public:
    static const SubscribersAdsConfigInfo& Get();

    SubscribersAdsConfigInfo subscribersAdsData;
};

/// The video that multiplies followers for a while.
class SubscribersAdsDataHandler
    : public monetization::RewardedAdsDataHandler<SubscribersAdsDataHandler> {
public:
    bool KillSwitch() const override { return SubscriberAdsConfig::Get().killSwitch; }
    bool DailyLimitExhausted() const override;
    std::string AdPlacement() const override { return SubscriberAdsConfig::Get().adPlacement; }

    /// The reward for watching.
    static void StartBoost();
    /// Applies the stored boost, if it is still running.
    void RestoreBoost() const;
    static std::int64_t BoostSecondsLeft();

private:
    void CountWatch() const override;
};

}  // namespace corvane::economy
