#pragma once

#include "game/persistence/records/GameData.h"

namespace corvane::monetization {

/// Offers a pack of a booster for gems. A running level waits meanwhile.
struct OpenBoosterMiniStoreSignal {
    persistence::BoosterTypes boosterType{};
};

}  // namespace corvane::monetization
