#pragma once

#include "game/persistence/monetization/AdsDataHandler.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::calendar {

/// The limits of a video on the lost-wave screen: "KVRPostBoosterAdsContinueData" plays on,
/// "KVRPostBoosterAdsRetryData" plays the wave again.
class KVRPostBoosterAdsData : public persistence::FirebaseAsset {
    ASSET(KVRPostBoosterAdsData, FirebaseAsset, killSwitch, dailyLimit, limitPerRestaurant,
          placement)

public:
    bool killSwitch = false;  ///< on: no video
    int dailyLimit = 0;
    int limitPerRestaurant = 0;
    std::string placement;
};

/// What the lost-wave videos share.
class KVRPostBoosterAdsCommonData : public persistence::FirebaseAsset {
    ASSET(KVRPostBoosterAdsCommonData, FirebaseAsset, maxWaveToNotShowAdOption)

public:
    int maxWaveToNotShowAdOption = 0;  ///< offered only before this wave, counted from 0
};

struct LimitPerRestaurant {
    int worldId = 0;
    int restaurantId = 0;
    int limit = 0;
    FIELDS(worldId, restaurantId, limit)
};

/// The limits of the video that draws new upgrades before a wave.
class KVRUpgradeSelectionAdsData : public persistence::FirebaseAsset {
    ASSET(KVRUpgradeSelectionAdsData, FirebaseAsset, isActive, maxWaveToNotShowAdOption, dailyLimit,
          limitPerRestaurant, defaultRestaurantLimit, maxAdCountPerWave, placement)

public:
    bool isActive = false;
    int maxWaveToNotShowAdOption = 0;
    int dailyLimit = 0;
    std::vector<LimitPerRestaurant> limitPerRestaurant;
    int defaultRestaurantLimit = 0;
    int maxAdCountPerWave = 2;  ///< on one visit of the upgrade screen
    std::string placement;
};

ENUM(CalendarAd, Continue, Retry, UpgradeSelection);

/// The calendar's three videos, each with a daily limit, a limit per restaurant and a last wave.
/// The counters start again on a new day.
class CalendarAds : public monetization::RewardedAdsDataHandler<CalendarAds> {
public:
    explicit CalendarAds(CalendarAd ad) : ad(ad) {}
    static std::vector<CalendarAds> Each();

    bool KillSwitch() const override;
    bool DailyLimitExhausted() const override;
    bool LimitPerRestaurantExhausted() const;
    /// Switched on, within its limits and before its last wave: its button shows, and a tap with
    /// no video ready says so.
    bool IsOffered() const;
    /// Offered, and a video is ready.
    bool IsAdsAvailable() const override;
    std::string AdPlacement() const override;

private:
    void CountWatch() const override;
    monetization::KVRPostBoosterAdsCacheData& PostBoosterCounter() const;
    std::vector<monetization::RestaurantAdsData>& RestaurantCounts() const;
    monetization::AdsWatchData& Counter() const;

    CalendarAd ad;
};

}  // namespace corvane::calendar
