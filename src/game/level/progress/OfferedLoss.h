#pragma once

namespace corvane::level {

/// A story loss that the offer to play on follows is decided at its verdict but stands only once
/// the player gives up. `KeepOfferedLoss`, in the verdict's step, marks it with what it would
/// count and has the features owe what they would tell of it (`LevelLossOfferedSignal`); giving
/// up settles it with the loss's own grant and playing on drops it, each in its step
/// (`CloseOfferedLoss`). A game that goes away before the choice finds the mark at its next
/// launch, counts the loss there and tells it once.
void KeepOfferedLoss();
/// Inside the step that settles the player's choice: the mark and what was owed are gone.
void CloseOfferedLoss();

}  // namespace corvane::level
