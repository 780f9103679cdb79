#pragma once

#include "game/persistence/records/Boosters.h"

namespace corvane::infiniteboosters {

/// The free period of this pre-game booster has ended.
struct InfiniteTimerEndedSignal {
    persistence::BoosterTypes boosterType = persistence::BoosterTypes::None;
};

}  // namespace corvane::infiniteboosters
