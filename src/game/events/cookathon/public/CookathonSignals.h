#pragma once

// The marathon's signals: the level's stream clock, and the event's turns on the map.

namespace corvane::cookathon {

/// A level of the story starts or goes on: its stream clock runs.
struct CookathonTimerStartSignal {};
/// Every frame while the stream clock runs: the level's seconds so far, rounded.
struct CookathonTimerRunningSignal {
    int time = 0;
};
struct CookathonTimerPauseSignal {};
/// The level stops or leaves: its stream clock stops.
struct CookathonTimerEndSignal {};
/// The map presents the running marathon.
struct CookathonActivatedSignal {};
/// The total went back to zero.
struct CookathonDataResetSignal {};
/// Every milestone is claimed: the marathon ended early, and its cooldown runs.
struct CookathonForceCooldownActivatedSignal {};
/// A countdown to the marathon's end has run out.
struct CookathonEventEndSignal {};

}  // namespace corvane::cookathon
