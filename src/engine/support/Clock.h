#pragma once

#include <cstdint>

#include "engine/support/DateTime.h"

namespace corvane::engine {

/// Every kind of time. Nothing else reads the system's clock.
class Clock {
public:
    /// Game seconds since launch, and of this frame: they follow the time scale.
    static double Time();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Seconds since launch, time spent suspended included.
    static double RealTime();
    /// Seconds of frames since launch, whatever the time scale: a suspend counts as one frame.
    static double UnscaledTime();
    static std::uint64_t FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);

    /// The device's date, which the player can change.
    static DateTime UtcNow();
    static DateTime Now() { return ToLocal(UtcNow()); }
    static DateTime ToLocal(DateTime utc) { return utc + UtcOffset(); }
    static TimeSpan UtcOffset();

    /// Begins a frame that comes so many real seconds after the last.
    static void Advance(double realSeconds);
    /// From here on the date moves only with `Advance` and `Skip`, and local time is UTC.
    static void UseVirtual(DateTime utcNow);
    /// Jumps real time and the virtual date, as a suspend does.
    static void Skip(double seconds);
    /// Moves the virtual date alone, as the player does who sets the device's clock.
    static void MoveDate(double seconds);
    /// The machine's steady clock, never virtual: for pacing frames and measuring.
    static double WallSeconds();
    /// Wall seconds since the process began, loading its libraries included.
    static double WallSecondsSinceLaunch();
};

}  // namespace corvane::engine
