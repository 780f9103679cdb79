/*
 * Names the player's gestures; preferences store their numbers, so reordering them would change
 * saved choices.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace corvane::core {

ENUM(GameplayInputType, OnDown, OnUp, OnClick, OnDoubleClick, OnTripleClick);

}  // namespace corvane::core
