#pragma once

#include "game/kitchen/content/KitchenMenu.h"

namespace corvane::drive {

using Orders = std::vector<kitchen::IngredientNames>;

/// The best way to earmark some plates for some orders.
class PlateMatching {
public:
    struct Holding {
        Ref<kitchen::AddToPlateLogic> plate;
        kitchen::IngredientNames held;
    };

    /// The orders are most urgent first.
    PlateMatching(const kitchen::KitchenMenu& menu, std::vector<Holding> plates, Orders orders);

    /// Grows with every ingredient that is in place, and a little faster for urgent orders.
    double Progress() const { return progress; }
    /// How much would be gained if this plate held these ingredients as well.
    double GainOf(Ref<kitchen::AddToPlateLogic> plate, const kitchen::IngredientNames& added) const;
    /// What each order lacks, for as many of them as there are plates to make them on.
    Orders Missing() const;
    /// The plates with food that nobody wants, and those that hold a whole order.
    std::vector<Ref<GameObject>> Useless() const;
    std::vector<Ref<GameObject>> Finished() const;

private:
    static constexpr int kNone = -1;

    void Search(std::vector<int>& chosen, double sum);

    const kitchen::KitchenMenu& menu;
    std::vector<Holding> plates;
    Orders orders;
    std::vector<std::vector<int>> candidates;  ///< for each plate, the orders it can become
    std::vector<int> orderOf;                  ///< for each plate
    double progress = -1;
};

}  // namespace corvane::drive
