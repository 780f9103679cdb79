/*
 * Works out anew whether the mark is shown, from the booster's state and the station's lock, when
 * the object is enabled and at each booster, lock or placement signal.
 */
#include "game/kitchen/visuals/BoosterMarker.h"

#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/entities/LockableEntity.h"

namespace corvane::kitchen {

REGISTER(BoosterMarker);

void BoosterMarker::OnEnable() {
    Subscribe<level::ActivatedBoosterSignal>(&BoosterMarker::Refresh);
    Subscribe<LockData>(&BoosterMarker::Refresh);
    Subscribe<PlacedEntityOnEntityData>(&BoosterMarker::Refresh);
    Subscribe<level::InfiniteInGameTimerEndSignal>(
        [this](const level::InfiniteInGameTimerEndSignal& signal) {
            // Hides the mark directly, without asking again whether the booster is enabled, and
            // ignores the timers of other boosters.
            if (signal.type == booster) mark->SetActive(false);
        });
    Refresh();
}

void BoosterMarker::Refresh() {
    const auto station = GetComponentInParent<LockableEntity>();
    // An object with no lockable entity above it counts as unlocked.
    mark->SetActive(level::IsBoosterEnabled(booster) && !(station && station->Locked()));
}

}  // namespace corvane::kitchen
