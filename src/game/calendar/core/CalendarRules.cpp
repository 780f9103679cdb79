/*
 * Holds the calendar's draws and prices as functions that work only on their arguments and the
 * "calendar" random stream. They neither save nor change the player's record; the one thing
 * written back is the last drawn restaurant, which the caller keeps between calls. When there is
 * too little to choose from, the draws widen their choice or return fewer items.
 */
#include "game/calendar/core/CalendarRules.h"

#include <algorithm>

#include "engine/support/Random.h"

namespace corvane::calendar {

std::vector<std::string> DrawOffer(const std::vector<KVRUpgradeItem>& wave,
                                   const std::function<bool(const std::string&)>& isMaxLevel,
                                   int count) {
    std::vector<std::string> pool;
    for (const KVRUpgradeItem& item : wave) {
        if (isMaxLevel(item.id)) continue;
        // Each item enters the pool once per point of weight. With A at 3 and B at 1 the pool is A
        // A A B, so A comes first three times in four; a weight of 0 never enters.
        for (int i = 0; i < item.weight; ++i) pool.push_back(item.id);
    }
    std::vector<std::string> picked;
    while (!pool.empty() && std::ssize(picked) < count) {
        const std::string id =
            pool[Random::Stream("calendar").Range(0, static_cast<int>(pool.size()))];
        picked.push_back(id);
        // Removes every copy of the drawn id, which keeps the picks distinct and makes the loop
        // end even when `count` exceeds what is available.
        std::erase(pool, id);
    }
    return picked;
}

std::vector<std::string> RerollOffer(const std::vector<KVRUpgradeItem>& wave,
                                     const std::vector<std::string>& shown,
                                     const std::function<bool(const std::string&)>& isMaxLevel,
                                     int count) {
    std::vector<KVRUpgradeItem> left = wave;
    std::erase_if(left, [&](const auto& item) { return std::ranges::count(shown, item.id) > 0; });
    // Measured before items at their top level are removed, so the result can still be shorter
    // than `count`. Of 6 items with 3 shown, the other 3 are kept; of 5 with 3 shown, only 2 are
    // left and all 5 return.
    if (left.size() <= 2) left = wave;
    std::erase_if(left, [&](const auto& item) { return isMaxLevel(item.id); });
    // Weights play no part here: the order is a plain shuffle.
    Random::Stream("calendar").Shuffle(left);
    std::vector<std::string> picked;
    for (const KVRUpgradeItem& item : left) {
        if (std::ssize(picked) == count) break;
        if (std::ranges::count(picked, item.id) == 0) picked.push_back(item.id);
    }
    return picked;
}

int MissedDayPrice(const KVRCommonData& settings, int daysBack) {
    // The inner `max` keeps the upper bound from falling below 0, which `clamp` does not allow.
    // With a cost of 10, a rate of 5 and `missingDays` 3, one day back costs 10, two cost 15, and
    // four or more cost 25.
    const int steps = std::clamp(daysBack - 1, 0, std::max(0, settings.missingDays));
    return settings.initialCost + steps * settings.rateofIncrease;
}

DayRestaurant ChooseDayRestaurant(const KVRCurrentProgress& progress, DayKey day,
                                  const std::vector<DayRestaurant>& pool, bool isWithinLimit,
                                  std::optional<DayRestaurant>& lastSelected) {
    // A day that has its restaurant keeps it, and `lastSelected` stays as it was.
    if (const auto found = progress.progress.find(day); found != progress.progress.end()) {
        return {static_cast<unsigned>(found->second.worldId),
                static_cast<unsigned>(found->second.restaurantId)};
    }
    if (pool.empty()) return {};
    std::vector<DayRestaurant> candidates = pool;
    if (!isWithinLimit) {
        std::erase_if(candidates, [&](const DayRestaurant& entry) {
            return std::ranges::any_of(progress.progress, [&](const auto& other) {
                return static_cast<unsigned>(other.second.worldId) == entry.worldId &&
                       static_cast<unsigned>(other.second.restaurantId) == entry.restaurantId;
            });
        });
    }
    // Every restaurant is held by some day, so repeats are allowed, only not the one drawn last.
    // If the pool merely repeats that one restaurant, the erase empties it and the full pool
    // returns.
    if (candidates.empty()) {
        candidates = pool;
        if (lastSelected && candidates.size() > 1) std::erase(candidates, *lastSelected);
        if (candidates.empty()) candidates = pool;
    }
    lastSelected =
        candidates[Random::Stream("calendar").Range(0, static_cast<int>(candidates.size()))];
    return *lastSelected;
}

}  // namespace corvane::calendar
