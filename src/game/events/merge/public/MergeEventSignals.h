#pragma once

// What the merge event offers to others: the start of one of its levels on the board.

namespace corvane::merge {

/// The hub asks the board to play a level of the running event. The board, when there is one,
/// sets `isStarted`; without it the hub's play stays off.
struct MergeEventLevelPlaySignal {
    int levelNo = 0;
    bool isStarted = false;
};

/// Whether a board can play the event's levels.
struct MergeEventBoardQuery {
    bool isAvailable = false;
};

}  // namespace corvane::merge
