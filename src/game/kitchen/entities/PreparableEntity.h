#pragma once

#include "game/core/kitchen/Food.h"
#include "game/kitchen/items/FoodItem.h"

namespace corvane::kitchen {

/// The cooking state of a food item. All its times are seconds of the level clock, counted from
/// the start of cooking.
class PreparableEntity : public Component {
    COMPONENT(PreparableEntity, Component, foodItem, preparationTime, canRuin, ruinTime)

public:
    Ref<FoodItem> GetFoodItem() const { return foodItem; }
    PreparationStatus Status() const { return preparationStatus; }
    float PreparationTimePassed() const { return preparationTimePassed; }
    /// 1 or more once it is ready.
    float PreparedRatio() const;
    /// From 0 when it is ready to 1 when it burns.
    float RuinedRatio() const;

    /// Cooks for a while; one call may pass several stages.
    void Prepare(float deltaTime);
    /// Makes it ready at once, whatever its status.
    void CompletePreparation();
    /// Burns it at once, if it can burn.
    void RuinFoodItem();
    void ResetTimer(float timePassed) { preparationTimePassed = timePassed; }

    float preparationTime = 0;
    bool canRuin = false;
    float ruinTime = 0;

private:
    void Awake() override;
    void BecomePrepared();
    void BecomeRuined();

    Ref<FoodItem> foodItem;
    float preparationTimePassed = 0;
    PreparationStatus preparationStatus = PreparationStatus::Raw;
};

/// Marks what is assembled on a preparation plate and cooked as a whole.
class PreparablePlateEntity : public PreparableEntity {
    COMPONENT(PreparablePlateEntity, PreparableEntity)
};

}  // namespace corvane::kitchen
