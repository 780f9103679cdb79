#pragma once

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/entities/PreparationAppliance.h"

namespace corvane::kitchen {

/// A dial that fills.
class TimerClock : public Component {
    COMPONENT(TimerClock, Component, fillImage, Optional(animator), parameter)

public:
    void UpdateTimerValue(float ratio);

private:
    Ref<SpriteRenderer> fillImage;
    Ref<Animator> animator;
    std::string parameter;  ///< of the animator; it is given the ratio too
};

/// On a unit of an appliance, shows how far its item has cooked, and then how near it is to
/// burning.
class PreparationOnGriddleVisualController : public Component {
    COMPONENT(PreparationOnGriddleVisualController, Component, zivoduvTimerClock, burntTimerClock)

protected:
    void OnEnable() override;
    void EndAllTimers() { watched = nullptr; }

private:
    void LateUpdate() override;
    /// The item of the first slot that this unit shows.
    Ref<PreparableEntity> ItemInSlot() const;
    void OnAddedEntityToEntity(const AddedEntityToEntityData& data);

    Ref<PreparationAppliance> preparationAppliance;

    Ref<TimerClock> zivoduvTimerClock;
    Ref<TimerClock> burntTimerClock;
    Ref<PreparableEntity> watched;
};

/// The same, but when anything in the kitchen is burnt at a stroke its clocks go out until the
/// slot gets a new item.
class PreparableEntityTimer : public PreparationOnGriddleVisualController {
    COMPONENT(PreparableEntityTimer, PreparationOnGriddleVisualController)
    void OnEnable() override;
};

}  // namespace corvane::kitchen
