#pragma once

#include "game/core/Core.h"
#include "game/core/level/StreetData.h"
#include "game/core/upgrades/UpgradeItem.h"

namespace corvane::level {

/// The scene that a level is played in.
inline constexpr char kGameplayScene[] = "02_Gameplay";

/// Answers every question about the restaurant that the player is in and the level to play there.
/// What it hands out is for immediate use: a downloaded configuration replaces it.
class ILevels {
public:
    virtual ~ILevels() = default;

    /// Throws `ContentError` for a restaurant without a configuration.
    virtual StreetData& GetStreetData(unsigned world, unsigned restaurant) = 0;
    virtual StreetData& RestaurantData() = 0;
    /// "W1R2"
    virtual std::string GetRestaurantId() const = 0;
    /// "W1R2L3"
    virtual std::string GetLevelId() const = 0;

    virtual const LevelData& GetData() = 0;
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
    virtual std::string GetSubGoal() = 0;

    virtual bool IsHardLevel() = 0;
    /// Past the story, where levels repeat.
    virtual bool IsInfiniteLevel() = 0;
    // used by the streak on the world map
    virtual bool IsPreviousLevelInfinite() = 0;
    int GetMaxLevelCount() { return static_cast<int>(RestaurantData().levelsData.size()); }
    bool IsRestaurantCompleted(int levelNo) { return levelNo == GetMaxLevelCount(); }
    /// The level reached in the newest restaurant plus the stories of all the others.
    virtual int GetTotalLevelsCompleted() = 0;
    /// Reads the configuration of every restaurant open to the player, which the end of a level
    /// asks about: best done while a loading screen hides the time it takes.
    virtual void ReadOpenRestaurants() = 0;

    /// The upgradable ingredients and appliances, none of them upgraded, in order of unlocking.
    virtual std::vector<upgrades::UpgradeItem> UpgradeItemsData() = 0;
    /// What an ingredient sells for in the running level; 0 for an unknown one.
    virtual int GetIngredientPrice(std::string_view id) = 0;
};

/// The level's own.
ILevels& Levels();

}  // namespace corvane::level
