/*
 * Registers the recipe asset; its layers and groups are plain data.
 */
#include "game/kitchen/items/StackedDishSO.h"

namespace corvane::kitchen {

REGISTER(StackedDishSO);

}  // namespace corvane::kitchen
