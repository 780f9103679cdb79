#pragma once

#include "game/persistence/records/Boosters.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"

// Remote settings of the kitchen and of a level's start and end.

namespace corvane::persistence {

/// Whether the world map may open the next level by itself.
class FlowChangeLiveOps : public FirebaseAsset {
    ASSET(FlowChangeLiveOps, FirebaseAsset, canAutoShowNextLevel)

public:
    bool canAutoShowNextLevel = false;
};

/// The price of going on with a lost level.
class ContinueLevelDataVariable : public FirebaseAsset {
    ASSET(ContinueLevelDataVariable, FirebaseAsset, continuePrice)

public:
    int continuePrice = 0;
};

/// The share of its score that a lost level still pays.
class LevelLoseRewardDataVariables : public FirebaseAsset {
    ASSET(LevelLoseRewardDataVariables, FirebaseAsset, isRewardedOnLevelLose,
          levelLoseRewardInPercentage)

public:
    int GetRewardValue(int totalScore) const;

    bool isRewardedOnLevelLose = false;
    int levelLoseRewardInPercentage = 0;
};

/// Whether food goes to the plate that best fits the open orders.
class SmartPlatingDataVariables : public FirebaseAsset {
    ASSET(SmartPlatingDataVariables, FirebaseAsset, isSmartPlating)

public:
    bool isSmartPlating = false;
};

struct PostBoosterDataCollection {
    BoosterTypes postBoosterTypes = BoosterTypes::None;
    int timeCheckPointInSeconds = 0;
    int supplementaryTimeInSeconds = 0;
    FIELDS(postBoosterTypes, timeCheckPointInSeconds, supplementaryTimeInSeconds)
};

/// The extra time that a post-level booster brings when little is left.
class PostBoosterData : public FirebaseAsset {
    ASSET(PostBoosterData, FirebaseAsset, postBoosterDataCollections)

public:
    std::optional<PostBoosterDataCollection> GetPostBoosterDataCollection(BoosterTypes type) const;

    std::vector<PostBoosterDataCollection> postBoosterDataCollections;
};

struct RestaurantSpecificVariables {
    int world = 0;
    int restaurant = 0;
    int noBurnLevel = 0;  ///< nothing burns up to and including this level
    FIELDS(world, restaurant, noBurnLevel)
};

/// Kitchen rules that differ by restaurant.
class GameDataVariables : public FirebaseAsset {
    ASSET(GameDataVariables, FirebaseAsset, restaurantSpecificVariablesArray)

public:
    std::optional<RestaurantSpecificVariables> TryGetRestaurantSpecificVariables(
        int world, int restaurant) const;

    std::vector<RestaurantSpecificVariables> restaurantSpecificVariablesArray;
};

}  // namespace corvane::persistence
