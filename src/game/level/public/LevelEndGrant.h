#pragma once

namespace corvane::level {

/// Fired last inside the grant that settles a level's end: won at its verdict (a story level, or
/// a mode's, as `CurrentLevelMode` says), or a story level lost for good or given up. A feature
/// that adds something to the end (gems in a bank, an event's points, the progress that the level's
/// events made) credits or saves it here, so that it is on disk with the level's result and a kill
/// pays it exactly once. Screens that show it later only show it.
struct LevelEndGrantSignal {
    bool isWon = false;
};

}  // namespace corvane::level
