#pragma once

// What the win streak's parts tell each other on the bus.

namespace corvane::streak {

/// The map has nothing else to show: its icon plays what the last level did to the streak.
struct SEStartSequenceSignal {};
/// A broken streak was given back by an ad.
struct StreakRestoredSignal {};
/// The streak screen has shown the drone's fall.
struct StreakEventDroneFallAnimSignal {};

}  // namespace corvane::streak
