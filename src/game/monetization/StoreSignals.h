#pragma once

#include "game/persistence/records/GameData.h"

namespace corvane::monetization {

/// Offers a pack of a booster for gems. A running level waits meanwhile.
struct OpenBoosterMiniStoreSignal {
    persistence::BoosterTypes boosterType{};
};

/// The purchase of an upgrade has ended; a paid one is already in place.
struct InstantUpgradeIAPCompleteSignal {
    bool purchaseSuccess = false;
};

}  // namespace corvane::monetization
