#pragma once

// What several screens say about a booster.

#include "game/persistence/level/BoosterSignals.h"

namespace corvane::level {

std::string BoosterName(BoosterTypes type);
/// The player's stock; "999+" from a thousand on.
std::string BoosterCountText(BoosterTypes type);
/// For a padlock: the level to win first, or "?" if that is in another restaurant.
std::string BoosterLockText(BoosterTypes type);
/// The sentence that says where it unlocks.
std::string BoosterUnlockHint(BoosterTypes type);

}  // namespace corvane::level
