#pragma once

#include <optional>
#include <vector>

#include "game/monetization/ads/AdSettings.h"
#include "game/persistence/economy/Reward.h"
#include "game/persistence/monetization/AdsDataHandler.h"

// The rules of this module's own ad placements.
namespace corvane::monetization {

/// The store's videos. They share one daily quota and one cooldown.
class StoreAdsDataHandler : public RewardedAdsDataHandler<StoreAdsDataHandler> {
public:
    explicit StoreAdsDataHandler(
        economy::RewardType rewardType = economy::RewardType::PremiumCurrency);
    /// One for each type of reward that the store's videos give.
    static std::vector<StoreAdsDataHandler> Each();

    bool KillSwitch() const override;
    bool DailyLimitExhausted() const override;
    /// Whether there is such a video in the main store, whatever the quota and the cooldown.
    bool IsAdsAvailable() const override { return IsOffered() && IsVideoReady(); }
    std::string AdPlacement() const override { return offer ? offer->adPlacement : ""; }

    bool IsOffered() const { return KillSwitch() && offer && offer->Ismainstoreenabled; }
    /// Until the cooldown ends; after the last of the quota, until a new day.
    TimeSpan TimeToNextAd() const;
    bool IsUnderCooldown() const { return TimeToNextAd().Ticks() > 0; }
    bool CanShowNextAds() const;
    bool CanShowAdsToolTip() const;
    /// The mini store's icon: after the quota, only the cooldown hides it.
    bool CanShowIcon() const {
        return IsAdsAvailable() && !IsUnderCooldown() && offer->Isministoreiconenabled;
    }
    /// Keeps the tooltip away for the length of a cooldown.
    static void UpdateToolTipTime();

    /// The first whose reward is of the type.
    std::optional<AdsCategoryData> offer;

private:
    void CountWatch() const override;
};

/// Pays a won level's coins a second time.
class LevelWinAdsDataHandler : public RewardedAdsDataHandler<LevelWinAdsDataHandler> {
public:
    static const LevelWinAdsInfo& Info();
    /// Counts a won story level towards the next offer, in the win's own grant.
    static void OnLevelComplete();

    bool KillSwitch() const override { return Info().killSwitch; }
    bool DailyLimitExhausted() const override;
    std::string AdPlacement() const override { return Info().adPlacement; }
    bool IsEligibleToWatchAds(int coinsEarned) const;

private:
    void CountWatch() const override;
};

/// Takes minutes off an upgrade's delivery.
class UpgradeMartAdsDataHandler : public RewardedAdsDataHandler<UpgradeMartAdsDataHandler> {
public:
    static const UpgradeMartAdsInfo& Info();
    /// For the current world; 0 if the settings leave it out.
    static std::uint32_t GetSpeedUpMinutes();

    bool KillSwitch() const override { return Info().killSwitch; }
    bool DailyLimitExhausted() const override;
    bool IsAdsAvailable() const override;
    std::string AdPlacement() const override { return Info().adPlacement; }

private:
    void CountWatch() const override;
};

/// Gives a life to a player who is short of gems.
class LifeAdsDataHandler : public RewardedAdsDataHandler<LifeAdsDataHandler> {
public:
    static const LifeAdsInfo& Info();

    bool KillSwitch() const override { return !Info().killSwitch; }
    bool DailyLimitExhausted() const override;
    std::string AdPlacement() const override { return Info().adPlacement; }
    bool CanShowAds() const;

private:
    void CountWatch() const override;
};

/// An ad that nobody asked for, after every so many won levels, each counted in its win's grant.
struct InterstitialAdsDataHandler {
    /// Whether the wins counted since the last one call for an ad now.
    static bool IsAdsAvailable();
    static void OnLevelEnd();
    /// An ad was shown: the count starts again.
    static void OnAdWatchComplete();
};

}  // namespace corvane::monetization
