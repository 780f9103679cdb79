#pragma once

#include "game/core/states/StateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"

namespace corvane::flow {

/// Lies on the way out of every won level, and celebrates if a restaurant was unlocked.
class RestaurantUnlockStateManager : public StateManager {
    COMPONENT(RestaurantUnlockStateManager, StateManager, newRestaurantAnimation, animationDuration,
              nextEvents)

public:
    void Enter(const StateEvent& event) override;
    /// Taps wait while it plays; a screen opened over it takes them, and can be closed.
    void Pause() override;
    void Resume() override;
    void Exit() override;

private:
    /// Raises the first of `nextEvents` that exists, for this state: never over a screen that was
    /// opened above it meanwhile.
    void MoveOn();

    Template<> newRestaurantAnimation;
    float animationDuration = 0;
    std::vector<EventName> nextEvents;  ///< the first that exists is raised
    ui::TapBlock hold;
};

}  // namespace corvane::flow
