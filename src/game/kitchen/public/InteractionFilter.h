#pragma once

#include "engine/Engine.h"

namespace corvane::kitchen {

/// Lets tutorials limit what the player may touch. Its state outlives levels, and every change is
/// announced with `InteractionLockUpdatedSignal`.
class InteractionFilter {
public:
    /// False while all is blocked, or while other objects are the only ones allowed.
    static bool IsInteractive(Ref<GameObject> object);
    static void BlockAllInteraction();
    /// Lifts a full block, and allows only this object and those added before.
    static void AddInteractiveObject(Ref<GameObject> object);
    static void Reset();
};

}  // namespace corvane::kitchen
