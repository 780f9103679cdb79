#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/calendar/core/CalendarRecord.h"
#include "game/calendar/data/CalendarSettings.h"

namespace corvane::calendar {

/// The upgrades offered before a wave: at most `count` ids, drawn by weight, none twice, none
/// that is at its top level already.
std::vector<std::string> DrawOffer(const std::vector<KVRUpgradeItem>& wave,
                                   const std::function<bool(const std::string&)>& isMaxLevel,
                                   int count);

/// Another draw after an ad: what was not shown, unless too little is left, then all again.
std::vector<std::string> RerollOffer(const std::vector<KVRUpgradeItem>& wave,
                                     const std::vector<std::string>& shown,
                                     const std::function<bool(const std::string&)>& isMaxLevel,
                                     int count);

/// Gems for a missed day so many days before today.
int MissedDayPrice(const KVRCommonData& settings, int daysBack);

/// A restaurant as the calendar names it: the world, and the place within it.
struct DayRestaurant {
    unsigned worldId = 1;
    unsigned restaurantId = 1;
    bool operator==(const DayRestaurant&) const = default;
};

/// The restaurant of a day: the one its progress holds, else a draw from `pool`, keeping out
/// those that other days hold once the first days are past.
DayRestaurant ChooseDayRestaurant(const KVRCurrentProgress& progress, DayKey day,
                                  const std::vector<DayRestaurant>& pool, bool isWithinLimit,
                                  std::optional<DayRestaurant>& lastSelected);

}  // namespace corvane::calendar
