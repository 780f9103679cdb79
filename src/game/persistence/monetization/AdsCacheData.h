/*
 * Defines the saved ad counters as plain structs, gathered in `AdsCacheData` and reached through
 * the one record `adsCacheRecord`. Placements keep separate members, so their counts and times
 * stay apart. Each struct names all its members in its `FIELDS` line, and a new counter has to be
 * added there too.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "game/persistence/Record.h"

// The counters of every ad placement. Times are `ServerTime::EpochSeconds`; 0 is never.
namespace corvane::monetization {

// The count is read together with the time: `WatchesToday` turns a count of 3 into 0 once
// `lastAdsSeenTime` lies on an earlier day, so nothing has to clear it at midnight.
struct AdsWatchData {
    std::uint32_t adWatchCount = 0;
    std::int64_t lastAdsSeenTime = 0;
    std::int64_t cooldownEndTime = 0;
    FIELDS(adWatchCount, lastAdsSeenTime, cooldownEndTime)
};

struct RestaurantAdsData {
    int worldId = 0;
    int restaurantId = 0;
    int limitPerRestaurant = 0;
    FIELDS(worldId, restaurantId, limitPerRestaurant)
};

// Inherits the common counters and adds rows for single restaurants; `FIELDS_WITH_BASE` names the
// base so that its fields are included.
struct KVRPostBoosterAdsCacheData : AdsWatchData {
    std::vector<RestaurantAdsData> kVRPostBoosterAdsRestaurantData;
    FIELDS_WITH_BASE(AdsWatchData, kVRPostBoosterAdsRestaurantData)
};

struct KVRUpgradeSelectionAdsCacheData : AdsWatchData {
    std::vector<RestaurantAdsData> kvrUpgradeSelectionAdsRestaurantData;
    FIELDS_WITH_BASE(AdsWatchData, kvrUpgradeSelectionAdsRestaurantData)
};

// Shares two fields with `AdsWatchData` but does not derive from it and has no cooldown, so it
// cannot be passed where an `AdsWatchData` is expected.
struct LevelWinAdsCacheData {
    std::uint32_t adWatchCount = 0;
    std::uint32_t levelWinCount = 0;  ///< since the last doubled reward
    std::int64_t lastAdsSeenTime = 0;
    FIELDS(adWatchCount, levelWinCount, lastAdsSeenTime)
};

struct InterstitialAdsCacheData {
    std::uint32_t levelAttemptCount = 0;  ///< since the last interstitial
    FIELDS(levelAttemptCount)
};

// The count is signed here and unsigned in `AdsWatchData`; `WatchesToday` takes a 64-bit count,
// which holds either.
struct SubscriberAdsData {
    int adWatchCount = 0;
    std::int64_t lastAdWatchTime = 0;
    std::int64_t boosterEndTime = 0;
    FIELDS(adWatchCount, lastAdWatchTime, boosterEndTime)
};

struct LifeAdsCacheData {
    int adWatchCount = 0;
    std::int64_t lastAdWatchTime = 0;
    FIELDS(adWatchCount, lastAdWatchTime)
};

struct AdsCacheData : persistence::SyncableData {
    // The first four are the store's.
    int numberOfAdsSeen = 0;
    // Moments rather than durations, so they keep their meaning across a restart.
    std::int64_t endTimeToShowToolTipAgain = 0;
    std::int64_t endTimeToShowAdsAgain = 0;
    std::int64_t lastAdsSeenTime = 0;
    AdsWatchData upgradeMartData;
    LevelWinAdsCacheData levelWinAdsCacheData;
    InterstitialAdsCacheData interstitialAdsCacheData;
    // Continue and retry share a type but have separate counters and restaurant rows.
    KVRPostBoosterAdsCacheData kVRPostBoosterContinueAdsCacheData;
    KVRPostBoosterAdsCacheData kVRPostBoosterRetryAdsCacheData;
    KVRUpgradeSelectionAdsCacheData kvrUpgradeSelectionAdsCacheData;
    SubscriberAdsData subscriberAdsData;
    AdsWatchData streakEventAdsCacheData;
    AdsWatchData postBoosterAd;
    LifeAdsCacheData lifeAdsCacheData;
    FIELDS_WITH_BASE(SyncableData, numberOfAdsSeen, endTimeToShowToolTipAgain,
                     endTimeToShowAdsAgain, lastAdsSeenTime, upgradeMartData, levelWinAdsCacheData,
                     interstitialAdsCacheData, kVRPostBoosterContinueAdsCacheData,
                     kVRPostBoosterRetryAdsCacheData, kvrUpgradeSelectionAdsCacheData,
                     subscriberAdsData, streakEventAdsCacheData, postBoosterAd, lifeAdsCacheData)
};

// `inline` gives every source file that includes this header the same record object.
inline const persistence::SyncedRecord<AdsCacheData> adsCacheRecord{"AdsCacheData"};

}  // namespace corvane::monetization
