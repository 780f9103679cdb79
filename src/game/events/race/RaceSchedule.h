#pragma once

// When races start, and the two countdowns: to the end of the race under way, and to the next.

#include "game/core/Core.h"

namespace corvane::race {

class RaceTimer : public Singleton<RaceTimer> {
public:
    /// Counts down to the end of the race under way; nothing when it is over or there is none.
    void StartTimer();
    void StartNextEventTimer();

private:
    int timerId = 0;
    int nextEventTimerId = 0;
};

class RaceEventManager {
public:
    /// What the map's icon asks each time it is set up: a new race when none ran today, and its
    /// countdown. False when the end of the last race is due instead.
    static bool CheckAndStartEvent();
    /// Below the race's unlock point nothing of a race is kept.
    static void CheckAndHandleResettingData();
    /// The race's end is due on the map: online, opened, shown at its start and not at its end.
    static bool CanShowRaceEventEndPopUp();
    /// The last race was finished less than a day ago, on the same day of the week.
    static bool IsDoneForToday();
};

}  // namespace corvane::race
