#pragma once

// What the race's parts tell each other on the bus.

#include <cstdint>

#include "engine/support/DateTime.h"

namespace corvane::race {

/// The current round is ranked again, and saved.
struct CalculatePlayerPositionSignal {};
/// The rivals, the standings and the round's outcome are brought up to date.
struct RaceUpdateEventData {};
/// A won round's reward has been handed out: the next round, or the end of the race.
struct RoundEndedSignal {};
/// The end of the race has been shown.
struct RaceEventEndedSignal {};
/// The standings changed: the icon shows whether the player went up or down.
struct RaceIconUpdateSignal {};
/// The player's vehicle has stopped on the track, or had nowhere to go.
struct RaceEventPlayerVehicleAnimEndedSignal {};
/// The race's main screen is on top again.
struct OnRaceEventMainScreenStateResumed {};

/// A countdown's tick. One object is fired again on each tick: copy what you keep.
struct RaceCountdown {
    engine::TimeSpan remainingTime{};
    /// From 0 at the start of the countdown to 1 at its end.
    float progress = 0;
    bool timerEnded = false;

    void SetData(engine::TimeSpan remaining, float share, bool ended) {
        remainingTime = remaining;
        progress = share;
        timerEnded = ended;
    }
};
/// Until the race ends.
struct RaceTimerSignal : RaceCountdown {};
/// Until the next race can start.
struct RaceNextEventTimerSignal : RaceCountdown {};

/// The fuel that the coming attempt at a level will earn.
struct UpdateFuelCountSignal {
    std::uint32_t fuelCount = 0;
    int attemptNumber = 0;
};

}  // namespace corvane::race
