/*
 * Tracks level and narrative progress in a flat list with one entry per pair of world and
 * restaurant. Reads go through FindEntry and answer with a default when there is no entry, leaving
 * the list as it was. SetLevel and SetNarrativeId go through EntryOf, which adds the missing
 * entry, and it is through this that a restaurant comes to count as unlocked. Progress itself just
 * turns the current position into analytics ids.
 */
#include "game/persistence/records/Progress.h"

#include <algorithm>

#include "engine/support/Format.h"

namespace corvane::persistence {

using std::uint32_t;

namespace {

constexpr uint32_t kWorldAdditive = 10;
constexpr uint32_t kWorldMultiplierForRestaurant = 100;

// Takes the list as `auto&` so that const and non-const callers share it; the pointer is const
// when the list is.
auto* FindEntry(auto& entries, uint32_t world, uint32_t restaurant) {
    const auto found = std::ranges::find_if(entries, [&](const LevelProgressDetails& entry) {
        return entry.world == world && entry.restaurant == restaurant;
    });
    return found == entries.end() ? nullptr : &*found;
}

LevelProgressDetails& EntryOf(std::vector<LevelProgressDetails>& entries, uint32_t world,
                              uint32_t restaurant) {
    if (auto* found = FindEntry(entries, world, restaurant)) return *found;
    // A restaurant first reached through its narrative therefore still starts at the default
    // level.
    entries.push_back({world, restaurant, LevelProgressData::kDefaultLevel});
    return entries.back();
}

}  // namespace

uint32_t Progress::GetAnalyticCurrentWorld() const { return currentWorld + kWorldAdditive; }

uint32_t Progress::GetAnalyticCurrentRestaurant() const {
    // World 2, restaurant 3 gives (2 + 10) * 100 + 3 = 1203. Ids stay distinct as long as
    // restaurant numbers are below 100.
    return GetAnalyticCurrentWorld() * kWorldMultiplierForRestaurant + currentRestaurant;
}

std::string LevelProgressDetails::ToString() const {
    return engine::Format("world-{0}, restaurant-{1}, level-{2}", world, restaurant, level);
}

uint32_t LevelProgressData::GetLevel(uint32_t world, uint32_t restaurant) const {
    const auto* entry = FindEntry(levelProgressDetailsCollection, world, restaurant);
    return entry ? entry->level : kDefaultLevel;
}

uint32_t LevelProgressData::GetNarrativeId(uint32_t world, uint32_t restaurant) const {
    const auto* entry = FindEntry(levelProgressDetailsCollection, world, restaurant);
    return entry ? entry->currentNarrativeId : 0;
}

LevelProgressDetails* LevelProgressData::GetRestaurantProgress(uint32_t world,
                                                               uint32_t restaurant) {
    // Points into the list itself, so edits through it are kept, but the pointer may not outlast
    // the next added entry. It is null for a restaurant with no entry.
    return FindEntry(levelProgressDetailsCollection, world, restaurant);
}

std::vector<LevelProgressDetails> LevelProgressData::GetUnlockedRestaurantsInWorld(
    uint32_t world) const {
    // Works on a copy, so the filtering leaves the stored list alone and changes to the result are
    // not saved.
    auto entries = levelProgressDetailsCollection;
    std::erase_if(entries, [&](const LevelProgressDetails& entry) { return entry.world != world; });
    return entries;
}

LevelProgressDetails& LevelProgressData::SetLevel(uint32_t world, uint32_t restaurant,
                                                  uint32_t level) {
    auto& entry = EntryOf(levelProgressDetailsCollection, world, restaurant);
    entry.level = level;
    return entry;
}

LevelProgressDetails& LevelProgressData::IncrementLevel(uint32_t world, uint32_t restaurant) {
    // With no entry, GetLevel answers the default, so the first increment stores the default plus
    // one.
    return SetLevel(world, restaurant, GetLevel(world, restaurant) + 1);
}

LevelProgressDetails& LevelProgressData::SetNarrativeId(uint32_t world, uint32_t restaurant,
                                                        uint32_t narrativeId) {
    // Setting a narrative id can add the entry, after which GetUnlockedRestaurantsInWorld lists
    // the restaurant too.
    auto& entry = EntryOf(levelProgressDetailsCollection, world, restaurant);
    entry.currentNarrativeId = narrativeId;
    return entry;
}

}  // namespace corvane::persistence
