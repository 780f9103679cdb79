#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "PlateMatching.h"
#include "game/kitchen/entities/FoodItemTray.h"

namespace corvane::drive {

/// Looks at any kitchen and its customers, and says what a good player would touch next. It
/// remembers nothing, so a customer who leaves or changes their mind cannot confuse it.
class Cook {
public:
    struct Move {
        Ref<GameObject> station;
        bool isTrashing = false;
    };

    explicit Cook(Ref<GameObject> kitchen) : Cook(kitchen, kitchen::KitchenMenu(kitchen)) {}
    /// With what the kitchen's stations hand out, which stays the same all through a level.
    Cook(Ref<GameObject> kitchen, kitchen::KitchenMenu menu)
        : kitchen(kitchen), menu(std::move(menu)) {}

    /// None when it is best to wait.
    std::optional<Move> NextMove();

private:
    using Station = Ref<GameObject>;
    /// Food that a tap on its station sends to the plate selector, or offers to the customers.
    struct Offer {
        Station station;
        Ref<kitchen::FoodItem> item;
    };

    /// The components of the stations that the player can use, found once a move.
    template <class T>
    const std::vector<Ref<T>>& Open() const;
    /// All in the kitchen's active tree, in the order of `GetComponentsInChildren`.
    const std::vector<Component*>& Components() const;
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
    /// What `Open` found for each type; a move only looks, so it holds for the whole move.
    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> open;
    mutable std::vector<Component*> components;
};

}  // namespace corvane::drive
