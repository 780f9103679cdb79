#pragma once

// The merge board as the level around it sees it. A `MergeBoard` object in the play area lays
// itself out on `LevelStartSignal` from the level's settings (`MergeLevel()`), lets its basket
// spawn from `MergeLevelStartSignal` (and again on `ContinueLevelGamePlaySignal`) until
// `AllCustomerExistedSignal`, takes taps and drags only while the level clock runs, and clears
// itself on `LevelEndSignal` and `RestartSignal`. The level's counters carry a `FoodCounter`
// (`counterIndex`) and a `Collider` on the layer "MergeCustomerOrder", so that a dragged dish
// finds them. What the board tells is below.

#include "game/events/merge/content/EventContent.h"

namespace corvane::merge {

enum class DishChange { Created, Merged, Perished, Served };

/// A dish appeared (from the basket or the lesson), grew by a merge, perished or was served.
struct BoardDishSignal {
    DishChange change = DishChange::Created;
    Dish dish;  ///< its level after the change
    int row = -1;
    int column = -1;
    int counter = -1;  ///< for a served dish
};

/// A basket tap spent energy, once the dish it paid for was placed.
struct EnergyConsumptionSignal {
    unsigned consumption = 0;
};

/// Energy came into the wallet: bought, or given back.
struct EnergyPurchaseSignal {
    unsigned count = 0;
};

/// The scripted steps of the first level are all done.
struct BoardTutorialDoneSignal {};

}  // namespace corvane::merge
