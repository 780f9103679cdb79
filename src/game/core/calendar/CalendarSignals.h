#pragma once

#include <optional>

#include "game/core/Core.h"

namespace corvane::calendar {

/// The wave of the calendar mode that is being played.
struct Wave {
    unsigned worldId = 0;
    unsigned restaurantId = 0;
    int dayIndex = 0;
    int currentWave = 0;
    int completeDayCount = 0;
};

/// The calendar mode answers while it is active.
struct WaveQuery {
    std::optional<Wave> wave;
};
inline std::optional<Wave> ActiveWave() { return Fire(WaveQuery{}).wave; }

struct OnWaveStart {};
struct OnWaveCompleted {};
struct OnWaveFailed {};
struct OnWaveAbandoned {};

/// How often the wave has been failed or left, for the day's record.
struct WaveAttemptsSignal {
    int attemptNo = 0;
};

/// The calendar mode answers whether the player can open the calendar.
struct CalendarOpenQuery {
    bool isOpen = false;
};
inline bool IsCalendarOpen() { return Fire(CalendarOpenQuery{}).isOpen; }

/// A calendar day has been played to its end.
struct KVRDayCompleteSignal {};

}  // namespace corvane::calendar
