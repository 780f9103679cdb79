#pragma once

#include "game/core/Core.h"
#include "game/persistence/level/BoosterSignals.h"

namespace corvane::level {

/// The player's stock of boosters, as the other features ask it.
struct BoosterStock {
    /// Asking also grants the starting stock of a booster that the player meets for the first time.
    static int GetBoosterCount(BoosterTypes type);
    static bool IsBoosterAvailable(BoosterTypes type) { return GetBoosterCount(type) > 0; }

    static int GetBoosterDefaultCount(BoosterTypes type);
    static bool IsBoosterUnlocked(BoosterTypes type);
    static bool IsFTUECompletedForBooster(BoosterTypes type);
    static std::string GetFTUEPlayerPref(BoosterTypes type);

    static void SetDefaultBoosterCountToWallet(BoosterTypes type);
    static void ReplaceBoosterData(const persistence::BoosterData& booster);
};

}  // namespace corvane::level
