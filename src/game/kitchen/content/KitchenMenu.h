#pragma once

#include <map>

#include "game/kitchen/logic/AddToPlateLogic.h"

namespace corvane::kitchen {

/// Works out from a kitchen, or its sleeping original, what it can make.
class KitchenMenu {
public:
    explicit KitchenMenu(Ref<GameObject> kitchen);

    /// Whether some plate or dispenser can come to hold exactly this.
    bool CanMake(const IngredientNames& order) const;
    /// Whether a plate that holds `held` can get the rest of an order, in some sequence.
    bool CanComplete(const AddToPlateLogic& plate, const IngredientNames& held,
                     const IngredientNames& order) const;

private:
    bool CanAddRest(const AddToPlateLogic& plate, const IngredientNames& held,
                    const IngredientNames& rest) const;

    Ref<GameObject> kitchen;
    /// What trays and appliances hand out, by name.
    std::map<std::string, Ref<FoodItemSO>> supplied;
    IngredientNames dispensed;
};

/// What is left of `whole` once each name of `part` has been struck out.
IngredientNames Without(IngredientNames whole, const IngredientNames& part);

}  // namespace corvane::kitchen
