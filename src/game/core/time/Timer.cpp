/*
 * Measures countdowns against a game clock that is read afresh in every tick, so a late pass
 * delays a report without shifting the end.
 */
#include "game/core/time/Timer.h"

#include "engine/support/Boundary.h"
#include "engine/support/MathUtil.h"
#include "game/core/Core.h"
#include "game/core/time/ServerTime.h"

namespace corvane::core {

namespace {

constexpr double kSecondsBetweenPasses = 0.5;

DateTime ClockOf(const TickerParameter& ticker) {
    return ticker.useLocalTime ? ServerTime::LocalTime() : ServerTime::OptionBasedTime();
}

}  // namespace

Timer::Timer() : Ticker(RealSeconds(kSecondsBetweenPasses)) {}

int Timer::Schedule(TickerParameter option) {
    if (!option.startTime) option.startTime = ClockOf(option);
    return Add(std::move(option));
}

void Timer::Tick(Item& item) {
    const TimeSpan remaining = item.endTime - ClockOf(item);
    const double total = (item.endTime - *item.startTime).TotalSeconds();
    // A span of zero or less counts as fully elapsed, which also avoids dividing by zero.
    const float progress = total > 0 ? Clamp01(1 - remaining.TotalSeconds() / total) : 1;
    Guard("Timer", [&] { item.tickEvent(remaining, progress); });
    // `tickEvent` may have removed the item, and then completion must not be reported.
    if (item.isOver || ClockOf(item) < item.endTime) return;
    item.isOver = true;
    Guard("Timer", [&] { item.completeEvent(); });
}

// The start stays put, so the fraction is rescaled: 40 of 100 seconds gone, boosted by 20, reads
// 40 of 80, or 0.5, at the next pass.
void Timer::Boost(Item& item, double seconds) { item.endTime = item.endTime.AddSeconds(-seconds); }

}  // namespace corvane::core
