/*
 * Registers the level settings assets and answers the questions that take more than reading a
 * field: a percentage of a score, and the first list entry that matches.
 */
#include "game/persistence/remote/LevelSettings.h"

namespace corvane::persistence {

REGISTER(FlowChangeLiveOps);
REGISTER(ContinueLevelDataVariable);
REGISTER(LevelLoseRewardDataVariables);
REGISTER(SmartPlatingDataVariables);
REGISTER(PostBoosterData);
REGISTER(GameDataVariables);

int LevelLoseRewardDataVariables::GetRewardValue(int totalScore) const {
    // Multiplying in 64 bits keeps a large score from overflowing; the fraction is dropped, so 250
    // at 15 percent gives 3750 / 100 = 37.
    return static_cast<int>(std::int64_t{totalScore} * levelLoseRewardInPercentage / 100);
}

std::optional<PostBoosterDataCollection> PostBoosterData::GetPostBoosterDataCollection(
    BoosterTypes type) const {
    for (const auto& entry : postBoosterDataCollections) {
        if (entry.postBoosterTypes == type) return entry;
    }
    return std::nullopt;
}

std::optional<RestaurantSpecificVariables> GameDataVariables::TryGetRestaurantSpecificVariables(
    int world, int restaurant) const {
    for (const auto& entry : restaurantSpecificVariablesArray) {
        if (entry.world == world && entry.restaurant == restaurant) return entry;
    }
    return std::nullopt;
}

}  // namespace corvane::persistence
