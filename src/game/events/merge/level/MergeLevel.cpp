/*
 * Hands out whatever level play `LevelPlay::Current()` holds at the moment of asking.
 */
#include "game/events/merge/level/MergeLevel.h"

#include "game/events/merge/level/LevelPlay.h"

namespace corvane::merge {

IMergeLevel* MergeLevel() { return LevelPlay::Current(); }

}  // namespace corvane::merge
