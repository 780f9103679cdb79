#pragma once

#include <cstdint>
#include <vector>

#include "engine/reflect/Fields.h"

// A restaurant has a global id, which grows along the order of play, and a position in its world,
// counted from 1. A position of 0 counts as 1.

namespace corvane::persistence {

/// One restaurant, and the level to reach in its predecessor.
struct RestaurantDetail {
    bool CanUnlock(std::uint32_t currentRestaurantId, std::uint32_t level) const;
    bool CanDownload(std::uint32_t currentRestaurantId, std::uint32_t level) const;

    std::uint32_t RestaurantId = 0;
    std::uint32_t PreviousRestaurantId = 0;  ///< zero: always open
    int TargetLevelToUnlock = 0;             ///< must be exceeded
    int TargetLevelToDownload = 0;           ///< must be reached
    FIELDS(RestaurantId, PreviousRestaurantId, TargetLevelToUnlock, TargetLevelToDownload)
};

/// Which world comes before, and what must be done in it.
struct WorldUnlockCondition {
    bool CanUnlock(std::uint32_t world, std::uint32_t position, std::uint32_t level) const;

    std::uint32_t PreviousWorldId = 0;
    std::uint32_t PreviousLocalRestaurantId = 0;  ///< a position; zero: any
    std::uint32_t LevelCompletion = 0;            ///< must be exceeded
    FIELDS(PreviousWorldId, PreviousLocalRestaurantId, LevelCompletion)
};

/// One world, with its restaurants in the order of play.
struct WorldRestaurantDetail {
    /// By index, counted from 0; null beyond the list.
    const RestaurantDetail* GetRestaurant(std::int64_t index) const;
    /// The position; zero if the id is not in this world.
    std::uint32_t GetRestaurantLocalIndex(std::uint32_t restaurantId) const;
    /// The highest id.
    std::uint32_t GetLastRestaurant() const;
    int RestaurantsCount() const { return static_cast<int>(restaurants.size()); }

    std::uint32_t WorldId = 0;
    WorldUnlockCondition unlockCondition;
    std::vector<RestaurantDetail> restaurants;
    FIELDS(WorldId, Named("WorldUnlockCondition", unlockCondition), restaurants)
};

/// Which worlds and restaurants exist and how they unlock. What is missing reads as null or zero.
struct WorldWiseRestaurantMappings {
    struct Place {
        std::uint32_t world = 0;
        std::uint32_t position = 0;
    };
    struct NextRestaurant {
        const RestaurantDetail* restaurant = nullptr;
        bool isNextWorld = false;
    };
    struct Verdict {
        bool isAllowed = false;
        bool isNextWorld = false;
    };

    const WorldRestaurantDetail* GetWorld(std::uint32_t world) const;
    const WorldRestaurantDetail* GetNextWorld(std::uint32_t world) const;
    const RestaurantDetail* GetRestaurant(std::uint32_t world, std::uint32_t position) const;
    std::uint32_t GetRestaurantId(std::uint32_t world, std::uint32_t position) const;
    NextRestaurant GetNextRestaurant(std::uint32_t world, std::uint32_t position) const;
    Verdict CanUnlockNextRestaurant(std::uint32_t world, std::uint32_t position,
                                    std::uint32_t level) const;
    Verdict CanDownloadNextRestaurant(std::uint32_t world, std::uint32_t position,
                                      std::uint32_t level) const;
    bool CanUnlockNextWorld(std::uint32_t world, std::uint32_t position, std::uint32_t level) const;
    std::uint32_t GetLastRestaurantInWorld(std::uint32_t world) const;

    Place GetLocalRestaurantDetails(std::uint32_t restaurantId) const;
    std::uint32_t GetLocalRestaurantIndex(std::uint32_t restaurantId) const;

    /// Whether a player has a first restaurant to start in, and no id repeats.
    bool IsUsable() const;

    std::vector<WorldRestaurantDetail> worlds;
    std::uint32_t LastWorldToShow = 0;
    int MaxNumberOfWorldsToPreview = 0;
    FIELDS(worlds, LastWorldToShow, MaxNumberOfWorldsToPreview)
};

}  // namespace corvane::persistence
