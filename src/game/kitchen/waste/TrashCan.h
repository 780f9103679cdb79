#pragma once

#include "game/core/kitchen/KitchenSignals.h"

namespace corvane::kitchen {

/// Marks food that may be thrown away.
class TrashableEntity : public Component {
    COMPONENT(TrashableEntity, Component)
};

/// Plays the trash sound when food is thrown away.
class TrashCan : public Component {
    COMPONENT(TrashCan, Component)

    void OnEnable() override { Subscribe(&TrashCan::OnTrash); }
    void OnTrash(const TrashingSignal& signal);
};

/// Shows a mark for a moment after each trashing.
class TrashIndication : public Component {
    COMPONENT(TrashIndication, Component, trashIndicator, indicationTime)

    void OnEnable() override { Subscribe<TrashingSignal>(&TrashIndication::OnTrashed); }
    void OnTrashed();

    Ref<GameObject> trashIndicator;
    float indicationTime = 1;
    RoutineHandle hiding;
};

}  // namespace corvane::kitchen
