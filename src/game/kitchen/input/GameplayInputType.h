/*
 * Lists the gestures: press, release, and one to three clicks.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace corvane::kitchen {

ENUM(GameplayInputType, OnDown, OnUp, OnClick, OnDoubleClick, OnTripleClick);

}  // namespace corvane::kitchen
