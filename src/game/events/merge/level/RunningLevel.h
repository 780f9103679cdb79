#pragma once

// The merge level in play: its number and its clock, for the popups over it.

#include "game/events/merge/level/GamePlay.h"
#include "game/events/merge/level/LevelManager.h"
#include "game/events/merge/level/MergeLevel.h"

namespace corvane::merge {

/// The number of the level in play, or 0.
inline int CurrentLevelNo() {
    const Level* level = LevelManager::Me().CurrentLevel();
    return level ? level->levelNo : 0;
}

inline void StopClock() { GamePlayTimerManager::StopCurrent(); }

/// Whether the pause popup is open over it.
bool IsPauseShowing();

/// The clock runs again under a closing popup, unless the play has ended meanwhile.
inline void RestartClock() { GamePlayTimerManager::RestartCurrent(); }

}  // namespace corvane::merge
