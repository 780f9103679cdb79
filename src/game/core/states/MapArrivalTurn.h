#pragma once

#include <utility>

#include "game/core/Core.h"
#include "game/core/states/WorldMapStateSignals.h"

namespace corvane::flow {

/// One turn for each arrival of the player on the map: for a step of the popup chain that shows
/// its thing once a visit, however often the chain runs meanwhile.
class MapArrivalTurn : public engine::Tracked {
public:
    MapArrivalTurn() { SignalManager::Subscribe(this, &MapArrivalTurn::OnEntered); }

    /// True once after each arrival.
    bool Take() { return !std::exchange(isTaken, true); }

private:
    void OnEntered(const WorldMapStateEnteredSignal&) { isTaken = false; }

    bool isTaken = false;
};

}  // namespace corvane::flow
