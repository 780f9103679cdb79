#pragma once

#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/entities/PreparationAppliance.h"

namespace corvane::kitchen {

/// Clears burnt food off the appliances below it when a level is continued. That is not trashing.
class RemoveAllBurntItemsManager : public Component {
    COMPONENT(RemoveAllBurntItemsManager, Component)
    void OnEnable() override;
    void OnRemoveAllBurntItems();
};

/// Gives cooked food on the appliances below it its whole time to burn again.
class ResetBurnTimersManager : public Component {
    COMPONENT(ResetBurnTimersManager, Component)
    void OnEnable() override;
    void OnResetBurnTimers();
};

/// Tells the upgrade advice which plate could have taken food that was burnt or trashed.
class CheckBurnOrTrashPlate : public Component {
    COMPONENT(CheckBurnOrTrashPlate, Component)
    void OnEnable() override;
    void OnRuined(const PreparationRuinedSignal& signal);
    void OnTrashed(const TrashingSignal& signal);
    void ReportPlateFor(Ref<FoodItem> item);
};

}  // namespace corvane::kitchen
