#pragma once

#include "game/core/Core.h"
#include "game/core/input/GameplayInputType.h"

namespace corvane::kitchen {

/// Works what is on the object as a gesture on it would, whatever is locked; nothing if it answers
/// no gesture.
void Interact(const Component& on, core::GameplayInputType gesture);

/// Lets the kitchen read touches, or stops it and forgets the fingers that are down; nothing
/// without a kitchen in the scene.
void SetGameplayInput(bool enabled);

}  // namespace corvane::kitchen
