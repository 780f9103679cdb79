#pragma once

#include <map>

#include "game/core/Core.h"
#include "game/level/public/StreetData.h"
#include "game/upgrades/public/UpgradeItem.h"

namespace corvane::level {

/// Answers every question about the restaurant that the player is in and the level to play there.
/// What it hands out is for immediate use: a downloaded configuration replaces it.
class LevelDataLoader : public Singleton<LevelDataLoader> {
public:
    /// Throws `ContentError` for a restaurant without a configuration.
    StreetData& GetStreetData(unsigned world, unsigned restaurant);
    StreetData& RestaurantData();
    /// "W1R2"
    std::string GetRestaurantId() const;
    /// "W1R2L3"
    std::string GetLevelId() const;

    const LevelData& GetData();
    /// Null below level 1.
    const LevelData* GetData(int levelNumber) { return RestaurantData().Level(levelNumber); }
    MainGoalType GetMainGoalType() { return GetData().mainGoalType; }
    int GetMainGoalAmount() { return GetData().mainGoalAmount; }
    // used by the battle pass's point customers
    int GetTotalCustomerCount() { return GetData().custCount; }

    bool IsDlc() { return GetData().HasSubGoal(SubGoalType::DontLoseCustomer); }
    bool IsDt() { return GetData().HasSubGoal(SubGoalType::DontTrash); }
    bool IsDb() { return GetData().HasSubGoal(SubGoalType::DontBurn); }
    bool IsTg() { return GetData().HasSubGoal(SubGoalType::Timer); }
    /// The time limit in seconds.
    int GetTgCount() { return GetData().GetSubGoalAmount(SubGoalType::Timer); }
    /// The analytics key of the level's foremost sub-goal.
    std::string GetSubGoal();

    bool IsHardLevel();
    /// Past the story, where levels repeat.
    bool IsInfiniteLevel();
    // used by the streak on the world map
    bool IsPreviousLevelInfinite();
    int GetMaxLevelCount() { return static_cast<int>(RestaurantData().levelsData.size()); }
    bool IsRestaurantCompleted(int levelNo) { return levelNo == GetMaxLevelCount(); }
    /// The level reached in the newest restaurant plus the stories of all the others.
    int GetTotalLevelsCompleted();
    /// Reads the configuration of every restaurant open to the player, which the end of a level
    /// asks about: best done while a loading screen hides the time it takes.
    void ReadOpenRestaurants();

    /// The upgradable ingredients and appliances, none of them upgraded, in order of unlocking.
    std::vector<upgrades::UpgradeItem> UpgradeItemsData();
    /// What an ingredient sells for in the running level; 0 for an unknown one.
    int GetIngredientPrice(std::string_view id);

    /// Uses this in place of the restaurant's configuration.
    void SetStreetData(StreetData street);

private:
    std::map<std::string, StreetData> restaurantDataDictionary;
};

}  // namespace corvane::level
