/*
 * Decides whether each of the calendar's rewarded videos may be offered, and counts the ones
 * watched. The limits come from remote settings, while the counts live in the shared
 * `adsCacheRecord`; a `CalendarAds` object holds only which video it stands for, so two objects
 * for the same video share their counts. `IsOffered` asks the switch first, then both limits, then
 * the wave. `CountWatch` writes the numbers those limits read, and starts them afresh on a new
 * day.
 */
#include "game/calendar/ads/CalendarAds.h"

#include <algorithm>

#include "game/calendar/core/KVRManager.h"
#include "game/core/time/ServerTime.h"

namespace corvane::calendar {

REGISTER(KVRPostBoosterAdsData);
REGISTER(KVRPostBoosterAdsCommonData);
REGISTER(KVRUpgradeSelectionAdsData);

namespace {

using monetization::adsCacheRecord;

Ref<KVRPostBoosterAdsData> PostBoosterData(CalendarAd ad) {
    return Resources::Load<KVRPostBoosterAdsData>(
        ad == CalendarAd::Retry ? "KVRPostBoosterAdsRetryData" : "KVRPostBoosterAdsContinueData");
}

Ref<KVRUpgradeSelectionAdsData> UpgradeData() {
    return Resources::Only<KVRUpgradeSelectionAdsData>();
}

/// The restaurant of the chosen day.
std::pair<int, int> DayRestaurant() {
    // Without progress for the chosen day this falls back to world 1, restaurant 1, so the counts
    // always have a place to go.
    const KVRProgress* progress = KVRManager::Me().DayProgress();
    return progress ? std::pair{progress->worldId, progress->restaurantId} : std::pair{1, 1};
}

}  // namespace

// Every value but Retry gets the Continue counter, so callers must deal with UpgradeSelection
// before they come here.
monetization::KVRPostBoosterAdsCacheData& CalendarAds::PostBoosterCounter() const {
    auto& cache = *adsCacheRecord;
    return ad == CalendarAd::Retry ? cache.kVRPostBoosterRetryAdsCacheData
                                   : cache.kVRPostBoosterContinueAdsCacheData;
}

monetization::AdsWatchData& CalendarAds::Counter() const {
    if (ad == CalendarAd::UpgradeSelection) return adsCacheRecord->kvrUpgradeSelectionAdsCacheData;
    return PostBoosterCounter();
}

// Returns the list inside the record itself, so what `CountWatch` adds or clears through it
// changes the stored counts.
std::vector<monetization::RestaurantAdsData>& CalendarAds::RestaurantCounts() const {
    if (ad == CalendarAd::UpgradeSelection) {
        return adsCacheRecord->kvrUpgradeSelectionAdsCacheData.kvrUpgradeSelectionAdsRestaurantData;
    }
    return PostBoosterCounter().kVRPostBoosterAdsRestaurantData;
}

std::vector<CalendarAds> CalendarAds::Each() {
    std::vector<CalendarAds> each;
    for (const CalendarAd ad : EnumValues<CalendarAd>()) each.emplace_back(ad);
    return each;
}

// True means the video may run, for all three. The upgrade settings say so directly with
// `isActive`; the other two hold a switch that turns the video off, hence the negation. Absent
// settings give false.
bool CalendarAds::KillSwitch() const {
    if (ad == CalendarAd::UpgradeSelection) return UpgradeData() && UpgradeData()->isActive;
    const auto data = PostBoosterData(ad);
    return data && !data->killSwitch;
}

// Reads the settings without testing that they are there, so `KillSwitch()` must have returned
// true first. With a limit of 3, two watches today leave the video open and the third closes it.
bool CalendarAds::DailyLimitExhausted() const {
    const auto& counter = Counter();
    const int limit = ad == CalendarAd::UpgradeSelection ? UpgradeData()->dailyLimit
                                                         : PostBoosterData(ad)->dailyLimit;
    return static_cast<int>(
               monetization::WatchesToday(counter.adWatchCount, counter.lastAdsSeenTime)) >= limit;
}

bool CalendarAds::LimitPerRestaurantExhausted() const {
    // Yesterday's counts are gone, whatever the day of the month.
    if (IsOnEarlierDay(Counter().lastAdsSeenTime)) return false;
    const auto day = DayRestaurant();
    const auto world = day.first;
    const auto restaurant = day.second;
    const auto& counts = RestaurantCounts();
    const auto entry = std::ranges::find_if(counts, [&](const auto& count) {
        return count.worldId == world && count.restaurantId == restaurant;
    });
    // In a count entry `limitPerRestaurant` holds the videos watched there, not a limit. A
    // restaurant with no entry has had none.
    const int watched = entry == counts.end() ? 0 : entry->limitPerRestaurant;
    int limit = 0;
    if (ad == CalendarAd::UpgradeSelection) {
        const auto data = UpgradeData();
        limit = data->defaultRestaurantLimit;
        // A restaurant's own limit replaces the default: with a default of 2 and an own limit of
        // 5, the fifth watch exhausts it. If a restaurant is listed twice, the later entry wins.
        for (const LimitPerRestaurant& own : data->limitPerRestaurant) {
            if (own.worldId == world && own.restaurantId == restaurant) limit = own.limit;
        }
    } else {
        limit = PostBoosterData(ad)->limitPerRestaurant;
    }
    return watched >= limit;
}

bool CalendarAds::IsOffered() const {
    // The switch has to come first: it is false when the settings are absent, and the limit checks
    // and the wave check below rely on them.
    if (!KillSwitch() || DailyLimitExhausted() || LimitPerRestaurantExhausted()) return false;
    const int lastWave =
        ad == CalendarAd::UpgradeSelection
            ? UpgradeData()->maxWaveToNotShowAdOption
            : Resources::Only<KVRPostBoosterAdsCommonData>()->maxWaveToNotShowAdOption;
    // Waves count from 0, so a setting of 3 offers the video before waves 0, 1 and 2 and no later.
    return KVRManager::Me().GetCurrentWave() < lastWave;
}

bool CalendarAds::IsAdsAvailable() const { return IsOffered() && IsVideoReady(); }

std::string CalendarAds::AdPlacement() const {
    if (ad == CalendarAd::UpgradeSelection) return UpgradeData()->placement;
    return PostBoosterData(ad)->placement;
}

void CalendarAds::CountWatch() const {
    auto& counter = Counter();
    auto& counts = RestaurantCounts();
    // Old counts must go before this watch is added, and the time may only be written at the end,
    // since this test reads it. After 7 watches yesterday, the first one today clears the list,
    // adds an entry with 1 and leaves a daily count of 1.
    if (IsOnEarlierDay(counter.lastAdsSeenTime)) {
        counter.adWatchCount = 0;
        counts.clear();
    }
    const auto day = DayRestaurant();
    const auto world = day.first;
    const auto restaurant = day.second;
    const auto entry = std::ranges::find_if(counts, [&](const auto& count) {
        return count.worldId == world && count.restaurantId == restaurant;
    });
    if (entry == counts.end()) {
        counts.push_back({world, restaurant, 1});
    } else {
        ++entry->limitPerRestaurant;
    }
    ++counter.adWatchCount;
    counter.lastAdsSeenTime = ServerTime::EpochSeconds();
}

}  // namespace corvane::calendar
