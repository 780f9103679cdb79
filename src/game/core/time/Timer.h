#pragma once

#include <optional>

#include "engine/support/DateTime.h"
#include "game/core/time/Ticker.h"

namespace corvane::core {

/// Takes the time left (negative once past the end) and the elapsed fraction.
using TimerTickDelegate = engine::Action<engine::TimeSpan, float>;

struct TickerParameter {
    engine::DateTime endTime{};
    TimerTickDelegate tickEvent{};
    engine::Action<> completeEvent{};
    std::string tag{};
    /// By default, the moment it is scheduled.
    std::optional<engine::DateTime> startTime{};
    /// The times are `ServerTime::LocalTime`, not `OptionBasedTime`.
    bool useLocalTime = false;
};

struct NoTickerState {};

/// Countdowns to a time on the game's clock, looked at twice a second of real time, and so right
/// again after the game was in the background:
/// `Timer::Me().Schedule({end, {this, &Oven::OnTick}, {this, &Oven::OnDone}})`.
class Timer : public Ticker<Timer, TickerParameter, NoTickerState> {
public:
    Timer();

    /// Gives the ticker's id. It is first looked at in the next pass.
    int Schedule(TickerParameter option);

private:
    void Tick(Item& item) override;
    void Boost(Item& item, double seconds) override;
};

}  // namespace corvane::core
