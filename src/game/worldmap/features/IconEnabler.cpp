/*
 * Tests an icon's condition against the furthest unlocked restaurant and the level reached there,
 * so the restaurant currently selected plays no part.
 */
#include "game/worldmap/features/IconEnabler.h"

#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::worldmap {

REGISTER(IconEnableConditionResolver);
REGISTER(IconEnabler);

bool IconEnableConditionResolver::IsUnlockConditionMet(
    const persistence::UnlockCondition& condition) {
    const Place furthest = Place::LastUnlocked();
    return persistence::UnlockCondition{furthest.world, furthest.position, furthest.Level()} >=
           condition;
}

}  // namespace corvane::worldmap
