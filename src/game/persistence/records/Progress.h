#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Fields.h"

namespace corvane::persistence {

/// Where the player is, and how far they have come.
struct Progress {
    /// Analytics numbers world 1 as 11, and its second restaurant as 1102.
    std::uint32_t GetAnalyticCurrentWorld() const;
    std::uint32_t GetAnalyticCurrentRestaurant() const;

    std::uint32_t currentWorld = 1;
    std::uint32_t currentRestaurant = 1;
    std::uint32_t lastUnlockedWorld = 1;
    std::uint32_t lastUnlockedRestaurant = 1;
    FIELDS(currentWorld, currentRestaurant, lastUnlockedWorld, lastUnlockedRestaurant)
};

/// The level reached in one restaurant.
struct LevelProgressDetails {
    std::string ToString() const;

    std::uint32_t world = 0;
    std::uint32_t restaurant = 0;
    std::uint32_t level = 0;
    std::uint32_t currentNarrativeId = 0;
    bool completedAllLevels = false;
    FIELDS(world, restaurant, level, currentNarrativeId, completedAllLevels)
};

/// The level reached in every restaurant. Entries handed out are for immediate use.
struct LevelProgressData {
    static constexpr std::uint32_t kDefaultLevel = 1;

    std::uint32_t GetLevel(std::uint32_t world, std::uint32_t restaurant) const;
    std::uint32_t GetNarrativeId(std::uint32_t world, std::uint32_t restaurant) const;
    /// Null for a restaurant never entered.
    LevelProgressDetails* GetRestaurantProgress(std::uint32_t world, std::uint32_t restaurant);
    std::vector<LevelProgressDetails> GetUnlockedRestaurantsInWorld(std::uint32_t world) const;
    LevelProgressDetails& SetLevel(std::uint32_t world, std::uint32_t restaurant,
                                   std::uint32_t level);
    LevelProgressDetails& IncrementLevel(std::uint32_t world, std::uint32_t restaurant);
    LevelProgressDetails& SetNarrativeId(std::uint32_t world, std::uint32_t restaurant,
                                         std::uint32_t narrativeId);

    std::vector<LevelProgressDetails> levelProgressDetailsCollection;
    FIELDS(levelProgressDetailsCollection)
};

}  // namespace corvane::persistence
