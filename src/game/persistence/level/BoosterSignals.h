#pragma once

// A request is in the imperative. The booster manager answers in the past tense once it is done.

#include "engine/signals/SignalManager.h"
#include "game/core/level/LevelSignals.h"
#include "game/persistence/records/Boosters.h"

namespace corvane::level {

using persistence::BoosterTypes;

struct BoosterSignal {
    BoosterTypes BoosterType = BoosterTypes::None;
    /// Already paid for, as a booster carried into a later wave: its activation takes nothing
    /// from the stock.
    bool isFree = false;
};
struct EnableBoosterSignal : BoosterSignal {};
struct EnabledBoosterSignal : BoosterSignal {};
struct ActivateBoosterSignal : BoosterSignal {};
struct ActivatedBoosterSignal : BoosterSignal {};
struct PauseBoosterSignal : BoosterSignal {};
struct PausedBoosterSignal : BoosterSignal {};
struct ResumeBoosterSignal : BoosterSignal {};
struct ResumedBoosterSignal : BoosterSignal {};
struct DeactivateBoosterSignal : BoosterSignal {};
struct DeactivatedBoosterSignal : BoosterSignal {};

/// Adds boosters to the player's stock.
struct CollectBoosterSignal {
    persistence::BoosterData BoosterData;
    std::string source = "NA";
    float amount = 0;  ///< the price paid
};

/// The stock of this booster has changed.
struct UpdateBoosterSignal : BoosterSignal {};

struct ActivateAllBoosterSignal {};
struct ActivatedAllBoosterSignal {};
struct PauseAllBoosterSignal {};
struct PausedAllBoosterSignal {};
struct ResumeAllBoosterSignal {};
struct ResumedAllBoosterSignal {};

/// An endless booster has run out in the middle of a level.
struct InfiniteInGameTimerEndSignal {
    BoosterTypes type = BoosterTypes::None;
};

/// The booster manager answers whether a booster takes part in this level and has not ended.
struct BoosterEnabledQuery {
    BoosterTypes type = BoosterTypes::None;
    bool isEnabled = false;
};

inline bool IsBoosterEnabled(BoosterTypes type) {
    return engine::Fire(BoosterEnabledQuery{type}).isEnabled;
}

}  // namespace corvane::level
