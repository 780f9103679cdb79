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
    WithItem(id, [=](Item& item) { MoveTo(item, timeGone); });
}

bool Schedular::UpdateDelaySeconds(int id, float seconds) {
    return WithItem(id, [=](Item& item) { item.seconds = seconds; });
}

void Schedular::Tick(Item& item) {
    if (item.isPaused) return;
    MoveTo(item,
           item.timeGone + (item.isRealTime ? Clock::DeltaTime() : Clock::UnscaledDeltaTime()));
}

void Schedular::Boost(Item& item, double seconds) {
    MoveTo(item, Clamp<float>(item.timeGone + seconds, 0, item.seconds));
}

void Schedular::MoveTo(Item& item, float timeGone) {
    item.timeGone = timeGone;
    const float remaining = item.seconds > 0 ? Clamp01(1 - timeGone / item.seconds) : 0;
    Guard("Schedular", [&] { item.tickEvent(remaining); });
    if (item.timeGone < item.seconds) return;
    item.timeGone = 0;
    item.isOver |= !item.isLooping;
    Guard("Schedular", [&] { item.completeEvent(); });
}

}  // namespace corvane::core
