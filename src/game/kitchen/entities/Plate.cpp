/*
 * Registers the plate types and tells whether a given item is on one; null never is.
 */
#include "game/kitchen/entities/Plate.h"

#include <algorithm>

namespace corvane::kitchen {

REGISTER(Plate);
REGISTER(PreparationPlate);
REGISTER(FrittatasPlate);
REGISTER(ScallopedPotatoPlate);

bool Plate::Holds(Ref<FoodItem> item) const {
    return item && std::ranges::find(foodItemList, item) != foodItemList.end();
}

}  // namespace corvane::kitchen
