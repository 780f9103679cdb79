#pragma once

#include <unordered_map>

#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/kitchen/items/FoodItem.h"

namespace corvane::kitchen {

/// Numbers what the player offers, and turns the customers' answers back into kitchen events.
class FoodItemServeInterface : public Component {
    COMPONENT(FoodItemServeInterface, Component, levelScoreData)

    void OnEnable() override;
    void OnFoodItemServe(const FoodItemServeSignalData& offer);
    void OnSuccessfulFoodItemServe(const ServeResultData& result);
    void OnUnsuccessfulFoodItemServe(const UnsuccessfulServeResultSignal& result);
    void ServeFoodItemSuccessfully(const ServeFoodItemSuccessfullyData& serve);
    int NextComboStreak() const;

    Ref<level::LevelScoreDataSO> levelScoreData;
    std::unordered_map<int, Ref<FoodItem>> foodItemIdMap;  ///< offers that await their answer
    int idCounter = 0;
};

}  // namespace corvane::kitchen
