#pragma once

#include "game/core/level/LevelMode.h"
#include "game/core/states/StateEvent.h"

// The state events of a level; content/level/Level.flow.xml says where each leads.

namespace corvane::level {

inline const flow::Event kOpenPreLevelEvent{"OpenPreLevel"};
/// Loads the current level afresh. Whoever raises it has spent the life.
inline const flow::Event kStartLevelEvent{"StartLevel"};
inline const flow::Event kPauseLevelEvent{"PauseLevel"};
inline const flow::Event kConfirmReplayEvent{"ConfirmReplay"};
inline const flow::Event kLeaveLevelEvent{"GoToPreGame"};

inline const flow::Event kGameEndEvent{"GameEnd"};
inline const flow::Event kSubGoalFailedEvent{"SubGoalFailed"};
/// A lost level goes to an offer to play on, which ends in one of the two events after it.
inline const flow::Event kApplyPostGameBoosterEvent{"ApplyPostGameBooster"};
inline const flow::Event kLevelLostEvent{"LevelLost"};

// Where the tutorials can step in.
inline const flow::Event kPlayButtonTutorialEvent{"StartPlayButtonTutorial"};
inline const flow::Event kTutorialLevelEvent{"StartTutorialLevel"};
inline const flow::Event kPostBoosterTutorialEvent{"StartPostBoosterTutorial"};
inline const flow::Event kContinueTutorialEvent{"StartContinueTutorial"};

}  // namespace corvane::level
