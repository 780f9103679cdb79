#pragma once

#include "engine/support/Random.h"

namespace corvane::level {

/// The kitchen's own draws: who comes, what they order, how long they wait. Nothing outside a
/// level draws from it, so a feature that opens elsewhere never changes how a level plays.
inline engine::RandomStream& LevelRandom() { return engine::Random::Stream("kitchen"); }

}  // namespace corvane::level
