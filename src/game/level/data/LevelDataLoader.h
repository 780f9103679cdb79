/*
 * Answers questions about the restaurant and level in play through the ILevels interface, from one
 * shared instance. StreetData is kept by string key.
 */
#pragma once

#include <map>

#include "game/core/level/Levels.h"

namespace corvane::level {

class LevelDataLoader : public Singleton<LevelDataLoader>, public ILevels {
public:
    StreetData& GetStreetData(unsigned world, unsigned restaurant) override;
    StreetData& RestaurantData() override;
    std::string GetRestaurantId() const override;
    std::string GetLevelId() const override;
    // The using-declaration below keeps the base's other GetData overloads callable on this class,
    // which this override would otherwise hide.
    const LevelData& GetData() override;
    using ILevels::GetData;
    std::string GetSubGoal() override;
    bool IsHardLevel() override;
    bool IsInfiniteLevel() override;
    bool IsPreviousLevelInfinite() override;
    int GetTotalLevelsCompleted() override;
    void ReadOpenRestaurants() override;
    std::vector<upgrades::UpgradeItem> UpgradeItemsData() override;
    int GetIngredientPrice(std::string_view id) override;

    /// Uses this in place of the restaurant's configuration.
    void SetStreetData(StreetData street);

private:
    // Adding an entry to a std::map leaves references to the StreetData of the others valid.
    std::map<std::string, StreetData> restaurantDataDictionary;
};

}  // namespace corvane::level
