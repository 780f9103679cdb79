#pragma once

// The engine's object model plus what nearly every feature uses of the core.

#include "engine/Engine.h"
#include "game/core/services/DependencyResolver.h"
#include "game/core/services/Singleton.h"
#include "game/core/signals/Channel.h"

namespace corvane {
using namespace core;
}
