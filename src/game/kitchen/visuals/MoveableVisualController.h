#pragma once

#include "engine/render/DrawGroup.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/kitchen/looks/PrefabLoader.h"

namespace corvane::kitchen {

/// Marks an object inside a food item that is shown or hidden while the item flies.
class EnableDisableOnMove : public Component {
    COMPONENT(EnableDisableOnMove, Component, enableOnMoveStarted, enableOnMoveStopped)

public:
    bool enableOnMoveStarted = false;
    bool enableOnMoveStopped = false;
};

/// Dresses an item for its flight, and draws it over the whole scene meanwhile.
class MoveableVisualController : public Component {
    COMPONENT(MoveableVisualController, Component, Optional(prefabInstantiator), sortingGroup,
              flightLayer)
    void Awake() override { restingLayer = sortingGroup->SortingLayer(); }
    void OnEnable() override;
    void OnMoveStarted(const MoveStartedData& data);
    void OnMoveStopped(const MoveStoppedData& data);

    Ref<PrefabInstantiator> prefabInstantiator;
    Ref<SortingGroup> sortingGroup;
    std::string flightLayer;
    std::string restingLayer;
};

}  // namespace corvane::kitchen
