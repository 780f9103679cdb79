#pragma once

// Which level of the event is played, and every setting of it: the level's own value where it
// overrides the event's.

#include <optional>
#include <vector>

#include "game/core/services/Singleton.h"
#include "game/events/merge/content/EventContent.h"

namespace corvane::merge {

class LevelManager : public core::Singleton<LevelManager> {
public:
    LevelManager();

    /// Refreshes the level to play and its lesson; false when the event has no further level.
    bool GetCurrentLevelData();
    /// The level to play, or null when every level is done.
    Level* CurrentLevel() { return currentLevel ? &*currentLevel : nullptr; }
    const LevelFtueInfo* LevelFtue() const { return levelFtueInfo ? &*levelFtueInfo : nullptr; }
    std::optional<Level> GetLevelDataByLevelNumber(int levelNumber) const;
    /// The current level is won: the next one is up, and the progression is saved.
    void CompleteLevel();

    const LevelFtueStep* GetFtueStep() const;
    void IncreaseFtueStepForLevel();

    std::uint8_t GetTokenPerCustomer() const;
    std::uint8_t GetMaxCustomerAtTime() const;
    MinMax GetCustomerSpawnInterval() const;
    std::vector<CustomerProbability> GetCustomerProbability() const;
    DishDisappearSetting GetDishDisappearSettings() const;
    DishGenerationSettings GetDishGenerationInfo() const;
    DishGenerationProbability GetDishGenerationProbability() const;
    GridSize GetGridSize() const;
    const CustomerWaitTime* GetCustomerWaitTimeByType(CustomerTypes customerType) const;
    long long GetMaxDishCountToVerify() const;
    std::vector<OrderCountProbability> GetOrderCountProbability() const;
    std::vector<DishProbability> GetOrderDishAskProbability() const;
    /// The level's customers, drawn once for the loaded level, and those revives added.
    int GetMaxCustomerForLevel();
    void ResetAdditionalCustomers() { additionalCustomers = 0; }
    void AddAdditionalCustomers(int extraCustomerCount) {
        additionalCustomers += extraCustomerCount;
    }

    int additionalCustomers = 0;

private:
    const EventMeta* Meta() const;
    template <class T>
    T Effective(T EventMeta::*eventValue, std::optional<Override<T>> Level::*levelValue) const;

    std::optional<Level> currentLevel;
    int currentEventId = 0;
    std::optional<LevelFtueInfo> levelFtueInfo;
};

}  // namespace corvane::merge
