#pragma once

// The merge board as the level around it sees it. The level loads a board for each play, runs and
// stops its clock and its input, and clears it at the end; the board tells what happens on it.
// The board asks the level's customers through the three records below, which the level answers
// inside `Fire`, on the same frame.

#include <vector>

#include "engine/Engine.h"
#include "game/events/merge/content/EventContent.h"

namespace corvane::merge {

/// The play area's board: cells, the basket, the dishes on them and the scripted first level.
class MergeBoard : public Component {
    COMPONENT(MergeBoard, Component)

public:
    /// Lays out the level's cells and its basket, and the tutorial's dishes when the level has a
    /// tutorial with steps left (which sets the event record's `isFtueRunning` before it returns).
    void Load(const EventMeta& event, const Level& level);
    /// The basket may spawn from now on: by taps, and by itself at the level's interval.
    void StartSpawning();
    /// No more spawns: every customer of the level has come and gone.
    void StopSpawning();
    /// The level clock: perishing and the basket's own spawns stand still while it is stopped.
    void Pause();
    void Resume();
    /// Taps and drags on the board; off under the level's screens.
    void SetInputEnabled(bool enabled);
    /// A customer came to a counter: the level's first (id 0) starts the scripted steps.
    void OnCustomerEntered(int customerId, int counter);
    /// Removes every cell and dish; nothing on the board acts again.
    void Clear();

    /// The dishes on the board, cell by cell.
    std::vector<Dish> DishesOnBoard() const;
    /// Whether the scripted steps of the first level are still being played.
    bool IsTutorialRunning() const;
};

// What the board asks of the level's customers.

/// A dish offered to the customer at `counter`; the customer sets `accepted` when it takes it.
struct DishTryToServeSignal {
    Dish dish;
    int counter = -1;
    int row = -1;
    int column = -1;
    bool accepted = false;
};

/// A double-tapped dish looks for a customer: the level names the counter of the one who should
/// have it and where on its order the dish flies (in the world), or leaves `counter` at -1.
struct DishWantedQuery {
    Dish dish;
    int counter = -1;
    Vec2 target{0, 0};
};

/// The dishes that the customers at the counters still wait for, customer after customer, and
/// the busy counters with the customer at each (the tutorial's hand points at it).
struct PendingOrdersQuery {
    std::vector<Dish> dishes;
    std::vector<int> busyCounters;
    std::vector<Ref<GameObject>> customers;  ///< one for each busy counter
};

// What the board tells; the level and the sounds may listen.

enum class DishChange { Created, Merged, Perished, Served };

/// A dish appeared (from the basket or the script), grew by a merge, perished or was served.
struct BoardDishSignal {
    DishChange change = DishChange::Created;
    Dish dish;  ///< its level after the change
    int row = -1;
    int column = -1;
    int counter = -1;  ///< for a served dish
};

/// A basket tap spent energy, after the dish it paid for was placed.
struct EnergyConsumptionSignal {
    unsigned consumption = 0;
};

/// Energy was added to the wallet (bought, or given back).
struct EnergyPurchaseSignal {
    unsigned count = 0;
};

/// The scripted steps of the first level are all done.
struct BoardTutorialDoneSignal {};

}  // namespace corvane::merge
