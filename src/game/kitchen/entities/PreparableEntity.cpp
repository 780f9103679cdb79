/*
 * Takes a food item from raw through preparing and prepared to ruined, with a signal at each
 * change. `Prepare` does so by elapsed time, while `CompletePreparation` and `RuinFoodItem` jump
 * to a state through the same helpers. Those set the status before firing, so listeners read the
 * new one.
 */
#include "game/kitchen/entities/PreparableEntity.h"

#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/signals/TutorialSignals.h"

namespace corvane::kitchen {

REGISTER(PreparableEntity);
REGISTER(PreparablePlateEntity);

void PreparableEntity::Awake() { Fire(PreparableEntityCreatedSignal{{this}}); }

float PreparableEntity::PreparedRatio() const {
    return preparationTime > 0 ? preparationTimePassed / preparationTime : 1;
}

// Negative until the item is ready. With times of 10 and 15, 12 seconds passed give 2 / 5 = 0.4.
float PreparableEntity::RuinedRatio() const {
    const float grace = ruinTime - preparationTime;
    return grace > 0 ? (preparationTimePassed - preparationTime) / grace : 1;
}

void PreparableEntity::Prepare(float deltaTime) {
    using enum PreparationStatus;
    preparationTimePassed += deltaTime;
    // These checks are not alternatives: with times of 5 and 8, a single 9-second step takes a raw
    // item that can burn through all three.
    if (preparationStatus == Raw && preparationTimePassed > 0) {
        preparationStatus = Preparing;
        Fire(PreparationStartedSignal{{this}});
    }
    if (preparationStatus == Preparing && preparationTimePassed >= preparationTime) {
        BecomePrepared();
    }
    if (preparationStatus == Prepared && canRuin && preparationTimePassed >= ruinTime) {
        BecomeRuined();
    }
}

void PreparableEntity::CompletePreparation() {
    preparationTimePassed = preparationTime;
    BecomePrepared();
}

void PreparableEntity::RuinFoodItem() {
    if (!canRuin) return;
    preparationTimePassed = preparationTime;
    BecomeRuined();
    Fire<BurnItemSignal>();
}

void PreparableEntity::BecomePrepared() {
    preparationStatus = PreparationStatus::Prepared;
    Fire(PreparationCompleteSignal{{this}});
    Fire(core::FTUEEventSignal{core::FTUEEventType::PreparationComplete, Object()});
}

void PreparableEntity::BecomeRuined() {
    preparationStatus = PreparationStatus::Ruined;
    Fire(PreparationRuinedSignal{{this}});
}

}  // namespace corvane::kitchen
