#pragma once

// The state events of a level; content/level/Level.flow.xml says where each leads.

namespace corvane::level {

inline constexpr char kOpenPreLevelEvent[] = "OpenPreLevel";
/// Loads the current level afresh. Whoever raises it has spent the life.
inline constexpr char kStartLevelEvent[] = "StartLevel";
/// Takes each step of the loading to the next.
inline constexpr char kLevelStepDoneEvent[] = "LevelStepDone";
inline constexpr char kPauseLevelEvent[] = "PauseLevel";
inline constexpr char kConfirmReplayEvent[] = "ConfirmReplay";
inline constexpr char kConfirmLeaveEvent[] = "ConfirmLeave";
inline constexpr char kLeaveLevelEvent[] = "GoToPreGame";

inline constexpr char kGameEndEvent[] = "GameEnd";
inline constexpr char kSubGoalFailedEvent[] = "SubGoalFailed";
inline constexpr char kLevelWonEvent[] = "LevelWon";
/// A lost level goes to an offer to play on, which ends in one of the two events after it.
inline constexpr char kPostGameOfferEvent[] = "ShowPostGameOffer";
inline constexpr char kApplyPostGameBoosterEvent[] = "ApplyPostGameBooster";
inline constexpr char kLevelLostEvent[] = "LevelLost";

// Where the tutorials can step in.
inline constexpr char kPlayButtonTutorialEvent[] = "StartPlayButtonTutorial";
inline constexpr char kTutorialLevelEvent[] = "StartTutorialLevel";
inline constexpr char kPostBoosterTutorialEvent[] = "StartPostBoosterTutorial";
inline constexpr char kContinueTutorialEvent[] = "StartContinueTutorial";

}  // namespace corvane::level
