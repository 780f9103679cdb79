/*
 * Answers where a restaurant sits, what follows it and whether a player has come far enough to
 * unlock or download it. Worlds are found by id and restaurants by position. The next-restaurant
 * checks look up the follower, then test it against the global id of the current restaurant,
 * because PreviousRestaurantId is an id and not a position. Returned pointers lead into the worlds
 * and restaurants vectors, so changing those lists can invalidate them.
 */
#include "game/persistence/records/WorldWiseRestaurantMappings.h"

#include <algorithm>
#include <set>

namespace corvane::persistence {

using std::uint32_t;
using Mappings = WorldWiseRestaurantMappings;

namespace {

// A predecessor with an id below the current one already lies behind the player, so the level no
// longer matters. With predecessor 5 and needed level 11, restaurant 4 fails, restaurant 5 passes
// from level 11 and restaurant 6 passes at any level.
bool HasReached(const RestaurantDetail& next, uint32_t currentId, uint32_t level,
                std::int64_t neededLevel) {
    if (next.PreviousRestaurantId == 0 || next.PreviousRestaurantId < currentId) return true;
    return next.PreviousRestaurantId == currentId && level >= neededLevel;
}

}  // namespace

bool RestaurantDetail::CanUnlock(uint32_t currentRestaurantId, uint32_t level) const {
    // The target must be exceeded, hence the added one: target 10 needs level 11. Widening first
    // keeps the largest int from overflowing.
    return HasReached(*this, currentRestaurantId, level, std::int64_t{TargetLevelToUnlock} + 1);
}

bool RestaurantDetail::CanDownload(uint32_t currentRestaurantId, uint32_t level) const {
    return HasReached(*this, currentRestaurantId, level, TargetLevelToDownload);
}

bool WorldUnlockCondition::CanUnlock(uint32_t world, uint32_t position, uint32_t level) const {
    // Compares world, then position, then level. For a condition of world 1, position 5, level 10,
    // the point 1/5/10 fails while 1/5/11 and 1/6/1 pass.
    if (PreviousWorldId == 0 || PreviousWorldId < world) return true;
    if (world < PreviousWorldId) return false;
    if (PreviousLocalRestaurantId == 0 || PreviousLocalRestaurantId < position) return true;
    return position == PreviousLocalRestaurantId && level > LevelCompletion;
}

const RestaurantDetail* WorldRestaurantDetail::GetRestaurant(std::int64_t index) const {
    return index >= 0 && index < RestaurantsCount() ? &restaurants[index] : nullptr;
}

uint32_t WorldRestaurantDetail::GetRestaurantLocalIndex(uint32_t restaurantId) const {
    const auto found =
        std::ranges::find(restaurants, restaurantId, &RestaurantDetail::RestaurantId);
    return found == restaurants.end() ? 0 : static_cast<uint32_t>(found - restaurants.begin()) + 1;
}

uint32_t WorldRestaurantDetail::GetLastRestaurant() const {
    uint32_t highest = 0;
    for (const auto& restaurant : restaurants) highest = std::max(highest, restaurant.RestaurantId);
    return highest;
}

const WorldRestaurantDetail* Mappings::GetWorld(uint32_t world) const {
    const auto found = std::ranges::find(worlds, world, &WorldRestaurantDetail::WorldId);
    return found == worlds.end() ? nullptr : &*found;
}

const WorldRestaurantDetail* Mappings::GetNextWorld(uint32_t world) const {
    for (const auto& candidate : worlds) {
        // The link is the candidate's own predecessor, not the next number, so world ids may have
        // gaps. The first match in list order wins.
        if (candidate.unlockCondition.PreviousWorldId == world) return &candidate;
    }
    return nullptr;
}

const RestaurantDetail* Mappings::GetRestaurant(uint32_t world, uint32_t position) const {
    const auto* detail = GetWorld(world);
    return detail ? detail->GetRestaurant(std::max(position, 1u) - 1) : nullptr;
}

uint32_t Mappings::GetRestaurantId(uint32_t world, uint32_t position) const {
    const auto* restaurant = GetRestaurant(world, position);
    return restaurant ? restaurant->RestaurantId : 0;
}

Mappings::NextRestaurant Mappings::GetNextRestaurant(uint32_t world, uint32_t position) const {
    if (const auto* detail = GetWorld(world)) {
        // A position counted from 1 is also the index, counted from 0, of the restaurant after it:
        // position 2 gives index 2, the third. Past the end, the first restaurant of the next
        // world follows.
        if (const auto* next = detail->GetRestaurant(std::max(position, 1u))) return {next, false};
    }
    const auto* nextWorld = GetNextWorld(world);
    return {nextWorld ? nextWorld->GetRestaurant(0) : nullptr, true};
}

Mappings::Verdict Mappings::CanUnlockNextRestaurant(uint32_t world, uint32_t position,
                                                    uint32_t level) const {
    const auto [next, isNextWorld] = GetNextRestaurant(world, position);
    // At a world's end this tests only the restaurant's own rule; the world's unlockCondition is
    // tested by CanUnlockNextWorld.
    return {next && next->CanUnlock(GetRestaurantId(world, position), level), isNextWorld};
}

Mappings::Verdict Mappings::CanDownloadNextRestaurant(uint32_t world, uint32_t position,
                                                      uint32_t level) const {
    const auto [next, isNextWorld] = GetNextRestaurant(world, position);
    return {next && next->CanDownload(GetRestaurantId(world, position), level), isNextWorld};
}

bool Mappings::CanUnlockNextWorld(uint32_t world, uint32_t position, uint32_t level) const {
    const auto* next = GetNextWorld(world);
    return next && next->unlockCondition.CanUnlock(world, position, level);
}

uint32_t Mappings::GetLastRestaurantInWorld(uint32_t world) const {
    const auto* detail = GetWorld(world);
    return detail ? detail->GetLastRestaurant() : 0;
}

Mappings::Place Mappings::GetLocalRestaurantDetails(uint32_t restaurantId) const {
    for (const auto& world : worlds) {
        if (const uint32_t position = world.GetRestaurantLocalIndex(restaurantId)) {
            return {world.WorldId, position};
        }
    }
    return {};
}

uint32_t Mappings::GetLocalRestaurantIndex(uint32_t restaurantId) const {
    return GetLocalRestaurantDetails(restaurantId).position;
}

bool Mappings::IsUsable() const {
    std::set<uint32_t> ids;
    for (const auto& world : worlds) {
        for (const auto& restaurant : world.restaurants) {
            // Ids must be unique across all worlds, because the lookup by id stops at the first
            // match.
            if (!ids.insert(restaurant.RestaurantId).second) return false;
        }
    }
    return GetRestaurant(1, 1) != nullptr;
}

}  // namespace corvane::persistence
