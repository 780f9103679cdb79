#pragma once

#include "game/core/level/LevelData.h"

namespace corvane::level {

/// One restaurant: its levels, ingredients and appliances.
struct StreetData {
    std::string name;
    std::string id;  ///< "W1R2": the world, and the restaurant's place within it
    std::vector<std::string> tags;
    std::vector<StreetIngredientCode> streetIngredientCodes;
    std::vector<StreetIngredientsCostPreset> streetIngredientsCostPresets;
    std::vector<StreetFoodItemCode> streetFoodItemCodes;
    std::vector<LevelLockedEntitiesPreset> levelLockedEntitiesPresets;
    std::vector<LevelData> levelsData;         ///< the story, level 1 first
    std::vector<LevelData> infinteLevelsData;  ///< these repeat after the story
    std::vector<Appliance> appliances;
    std::vector<Recommendation> recommendations;
    FIELDS(name, id, tags, streetIngredientCodes, streetIngredientsCostPresets, streetFoodItemCodes,
           levelLockedEntitiesPresets, levelsData, infinteLevelsData, appliances, recommendations)

    /// The level of this number, or null. A repeating level's entry is given the number and the
    /// target of its pass before it is handed out.
    const LevelData* Level(int levelNumber);
};

/// The root of a restaurant's configuration file.
struct GameplayData {
    std::vector<StreetData> streetsData;
    FIELDS(streetsData)
};

std::string RestaurantKey(int world, int restaurant);

}  // namespace corvane::level
