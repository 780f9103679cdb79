/*
 * Decides which objects may be interacted with, from a block flag and an allow list shared by the
 * whole program. Each change fires `InteractionLockUpdatedSignal` after the state is set, so
 * listeners can query the new state.
 */
#include "game/kitchen/public/InteractionFilter.h"

#include <algorithm>

#include "game/core/kitchen/KitchenSignals.h"

namespace corvane::kitchen {

namespace {

std::vector<Ref<GameObject>> interactiveObjectList;
bool allInteractionBlocked = false;

}  // namespace

bool InteractionFilter::IsInteractive(Ref<GameObject> object) {
    // The flag outranks the list. An empty list admits everything; the first entry shuts out all
    // other objects.
    return !allInteractionBlocked &&
           (interactiveObjectList.empty() || std::ranges::count(interactiveObjectList, object) > 0);
}

void InteractionFilter::BlockAllInteraction() {
    allInteractionBlocked = true;
    Fire<InteractionLockUpdatedSignal>();
}

void InteractionFilter::AddInteractiveObject(Ref<GameObject> object) {
    // Adding an object also lifts a block, and entries from before the block count again.
    allInteractionBlocked = false;
    interactiveObjectList.push_back(object);
    Fire<InteractionLockUpdatedSignal>();
}

void InteractionFilter::Reset() {
    allInteractionBlocked = false;
    interactiveObjectList.clear();
    Fire<InteractionLockUpdatedSignal>();
}

}  // namespace corvane::kitchen
