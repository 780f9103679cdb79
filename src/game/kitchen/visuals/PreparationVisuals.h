#pragma once

#include "engine/animation/Animator.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/entities/PreparationAppliance.h"
#include "game/kitchen/visuals/ObjectLists.h"

namespace corvane::kitchen {

/// Hears of every item in the kitchen that starts cooking, is done, or burns.
class PreparationBaseVisualController : public Component {
    COMPONENT(PreparationBaseVisualController, Component)

protected:
    void OnEnable() override;
    virtual void OnPreparableEntityStatusChange(Ref<PreparableEntity> entity) = 0;

private:
    void OnSignal(const PreparableEntitySignalData& signal) {
        OnPreparableEntityStatusChange(signal.preparableEntity);
    }
};

/// What is shown, and what moves, in one status.
struct PreparationStatusVisualData {
    PreparationStatus preparationStatus = PreparationStatus::Raw;
    ObjectList toEnableObjectList;
    std::vector<Ref<Animator>> toEnableAnimatorsList;
    FIELDS(Named("status", preparationStatus), Named("objects", toEnableObjectList),
           Named("animators", toEnableAnimatorsList))

    /// Animators freeze in place rather than reset.
    void EnableDisableAll(bool enable) const;
};

/// Switches objects by the status of the item on its object.
class PreparableEntityVisualController : public PreparationBaseVisualController {
    COMPONENT(PreparableEntityVisualController, PreparationBaseVisualController,
              preparationStatusVisualDataList, preparableEntity)
    void OnPreparableEntityStatusChange(Ref<PreparableEntity> entity) override;

    std::vector<PreparationStatusVisualData> preparationStatusVisualDataList;
    Ref<PreparableEntity> preparableEntity;
};

/// Switches objects by the status of the item in an appliance's first slot.
class PreparationApplianceVisualController : public PreparationBaseVisualController {
    COMPONENT(PreparationApplianceVisualController, PreparationBaseVisualController,
              preparationStatusVisualDataList, preparationAppliance)
    void OnPreparableEntityStatusChange(Ref<PreparableEntity> entity) override;

    std::vector<PreparationStatusVisualData> preparationStatusVisualDataList;
    Ref<PreparationAppliance> preparationAppliance;
};

/// Animates a machine while food of one kind cooks, wherever that is.
class PreparationAnimationVisualController : public PreparationBaseVisualController {
    COMPONENT(PreparationAnimationVisualController, PreparationBaseVisualController, animator,
              foodItem, preparationStartTrigger, preparationCompleteTrigger,
              alternateObjectsToEnableDisableLists)
    void OnPreparableEntityStatusChange(Ref<PreparableEntity> entity) override;

    Ref<Animator> animator;
    Ref<FoodItemSO> foodItem;
    std::string preparationStartTrigger;
    std::string preparationCompleteTrigger;
    ObjectList alternateObjectsToEnableDisableLists;  ///< hidden while it cooks
};

/// Shows one effect while an item below its object cooks, and another once it has burnt.
class AppliancesVfxVisualController : public PreparationBaseVisualController {
    COMPONENT(AppliancesVfxVisualController, PreparationBaseVisualController, preparingFx, ruinedFx)
    void OnPreparableEntityStatusChange(Ref<PreparableEntity> entity) override;

    Ref<GameObject> preparingFx;
    Ref<GameObject> ruinedFx;
};

/// Shows, in each unit of a dispenser, the child "whilePreparing" or "whenPrepared".
class DispenserMachineVisualController : public PreparationBaseVisualController {
    COMPONENT(DispenserMachineVisualController, PreparationBaseVisualController, dispenserMachine)
    void OnPreparableEntityStatusChange(Ref<PreparableEntity> entity) override;

    Ref<DispenserMachine> dispenserMachine;
};

/// A green light while any of some appliances holds something, and else a red one.
class MultiplePreparationApplianceLightController : public Component {
    COMPONENT(MultiplePreparationApplianceLightController, Component, preparationApplianceArray,
              greenLight, redLight)
    void OnEnable() override;
    void CheckLight();

    std::vector<Ref<PreparationAppliance>> preparationApplianceArray;
    Ref<GameObject> greenLight;
    Ref<GameObject> redLight;
};

}  // namespace corvane::kitchen
