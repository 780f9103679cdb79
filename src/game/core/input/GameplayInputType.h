#pragma once

#include "engine/reflect/Enum.h"

namespace corvane {

ENUM(GameplayInputType, OnDown, OnUp, OnClick, OnDoubleClick, OnTripleClick);

}  // namespace corvane
