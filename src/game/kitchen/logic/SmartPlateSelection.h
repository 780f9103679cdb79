#pragma once

#include "game/kitchen/logic/AddToPlateLogic.h"

namespace corvane::kitchen {

using PlateLogics = std::vector<Ref<AddToPlateLogic>>;

/// What a plate holds, as a customer would see it.
IngredientNames IngredientsOn(const Plate& plate);

/// Prefers the plate that best serves the people at the counter.
class SmartPlateSelection {
public:
    /// Every dish ordered at the counter, those of the least patient customer first.
    static std::vector<IngredientNames> OrdersByUrgency();

    /// Best first: plates on which the item completes an order, then the others, and last those
    /// that hold an order already.
    static PlateLogics Rank(const std::string& item, PlateLogics pool,
                            const std::vector<IngredientNames>& orders);
};

}  // namespace corvane::kitchen
