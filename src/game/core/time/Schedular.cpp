/*
 * Moves countdowns forward by frame time and reports the fraction left. Frame ticks, `Set` and
 * `Boost` all go through `Advance` into `MoveTo`, so a jump in progress can complete an item
 * inside the caller's own call.
 */
#include "game/core/time/Schedular.h"

#include "engine/support/Boundary.h"
#include "engine/support/MathUtil.h"
#include "game/core/Core.h"

namespace corvane::core {

void Schedular::Pause(int id) {
    WithItem(id, [](Item& item) { item.isPaused = true; });
}

void Schedular::Resume(int id) {
    WithItem(id, [](Item& item) { item.isPaused = false; });
}

void Schedular::Set(int id, float timeGone) {
    WithItem(id, [=](Item& item) {
        item.timeGone = timeGone;
        Advance(item);
    });
}

// Keeps the time already used: with 8 of 10 seconds gone, a new length of 5 completes at the next
// unpaused tick, not here.
bool Schedular::UpdateDelaySeconds(int id, float seconds) {
    return WithItem(id, [=](Item& item) { item.seconds = seconds; });
}

void Schedular::Tick(Item& item) {
    if (!item.isPaused) Advance(item);
}

// A change by an operation is followed by a whole tick, which adds this frame's time once more,
// paused or not.
void Schedular::Boost(Item& item, double seconds) {
    item.timeGone = Clamp<float>(item.timeGone + seconds, 0, item.seconds);
    Advance(item);
}

void Schedular::Advance(Item& item) {
    MoveTo(item,
           item.timeGone + (item.isRealTime ? Clock::DeltaTime() : Clock::UnscaledDeltaTime()));
}

void Schedular::MoveTo(Item& item, float timeGone) {
    item.timeGone = timeGone;
    const float remaining = item.seconds > 0 ? Clamp01(1 - timeGone / item.seconds) : 0;
    Guard("Schedular", [&] { item.tickEvent(remaining); });
    // Reads the item again because `tickEvent` may have changed its progress. A loop restarts from
    // zero and drops the excess, so 5.02 of 5 seconds carries nothing over.
    if (item.timeGone < item.seconds) return;
    item.timeGone = 0;
    item.isOver |= !item.isLooping;
    Guard("Schedular", [&] { item.completeEvent(); });
}

}  // namespace corvane::core
