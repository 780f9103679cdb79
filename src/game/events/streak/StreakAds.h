#pragma once

#include "game/persistence/monetization/AdsDataHandler.h"

namespace corvane::streak {

/// The ad that gives back a streak that a lost level broke, within a daily limit.
class SEAdsDataHandler : public monetization::RewardedAdsDataHandler<SEAdsDataHandler> {
public:
    bool KillSwitch() const override;
    bool DailyLimitExhausted() const override;
    std::string AdPlacement() const override;

    /// The streak before the lost level deserves the offer, and an ad can be shown.
    bool CanShowStreakRestorePopup() const;

private:
    void CountWatch() const override;
};

}  // namespace corvane::streak
