#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "game/kitchen/drive/PlateMatching.h"
#include "game/kitchen/entities/FoodItemTray.h"

namespace corvane::drive {

/// Looks at any kitchen and its customers, and says what a good player would touch next. From one
/// move to the next it remembers only where the kitchen's components are, until the tree changes,
/// so a customer who leaves or changes their mind cannot confuse it.
class Cook {
public:
    struct Move {
        Ref<GameObject> station;
        bool isTrashing = false;
    };

    /// Learns what the kitchen's stations hand out, which stays the same all through a level.
    explicit Cook(Ref<GameObject> kitchen) : kitchen(kitchen), menu(kitchen) {}

    const Ref<GameObject>& Kitchen() const { return kitchen; }
    /// None when it is best to wait.
    std::optional<Move> NextMove();

private:
    using Station = Ref<GameObject>;
    /// Food that a tap on its station sends to the plate selector, or offers to the customers.
    struct Offer {
        Station station;
        Ref<kitchen::FoodItem> item;
    };

    /// For each type, a `std::vector<Ref<T>>`.
    using Found = std::unordered_map<std::type_index, std::shared_ptr<void>>;

    /// The list of `T` in `lists`, which `make` makes the first time it is asked for.
    template <class T, class Make>
    static const std::vector<Ref<T>>& Remember(Found& lists, Make make);
    /// The components of the stations that the player can use, found once a move.
    template <class T>
    const std::vector<Ref<T>>& Open() const;
    /// Those in the kitchen's active tree, locked or not, found once the tree has changed.
    template <class T>
    const std::vector<Ref<T>>& InTree() const;
    /// All in the kitchen's active tree, in the order of `GetComponentsInChildren`.
    const std::vector<Component*>& Components() const;
    /// Forgets what the last move saw, and what the tree held if it has changed since.
    void Look();
    void Gather(const GameObject& object) const;
    template <class Handler>
    std::vector<Offer> OffersOf() const;
    std::vector<Offer> CookedOffers() const;
    /// All that is in appliances and will be fit to use.
    Orders Cooking() const;
    void ReadOrders();
    PlateMatching Match(bool onBoards, Orders wanted) const;
    Orders ToBake(const Orders& missing) const;

    Station Serve() const;
    Station EmptyBatchOven() const;
    Station AddToPlate(const PlateMatching& plates, const std::vector<Offer>& offers) const;
    Station StartCooking(const Orders& missing) const;
    Station StarterOf(const std::string& ingredient) const;
    Station Bake(const PlateMatching& boards) const;
    Station Restock() const;
    Station Burnt() const;
    std::optional<Move> Unblock(const PlateMatching& plates, const PlateMatching& boards) const;

    Ref<GameObject> kitchen;
    kitchen::KitchenMenu menu;
    Orders orders;    ///< most urgent first
    Orders servable;  ///< those that would be taken now
    Orders levelMenu;
    /// What `Open` found; a move only looks, so it holds for the whole move.
    mutable Found open;
    /// What `InTree` found. Any change to what is in the tree, or active in it, bumps the scenes'
    /// structure version, and no kitchen adds components to its objects as it goes.
    mutable Found inTree;
    mutable std::vector<Component*> components;
    std::optional<std::uint64_t> treeVersion;
};

}  // namespace corvane::drive
