/*
 * Registers the tray component, whose few members are in its header.
 */
#include "game/kitchen/entities/FoodItemTray.h"

namespace corvane::kitchen {

REGISTER(FoodItemTray);

}  // namespace corvane::kitchen
