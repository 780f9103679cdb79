/*
 * Registers the two asset types that hold the clip tables.
 */
#include "game/ui/sound/categories/SoundData.h"

namespace corvane::ui {

REGISTER(GlobalSoundDataStructure);
REGISTER(RestaurantSoundDataStructure);

}  // namespace corvane::ui
