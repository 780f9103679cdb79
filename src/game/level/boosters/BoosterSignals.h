#pragma once

// A request is in the imperative. The booster manager answers in the past tense once it is done.

#include "game/persistence/records/Boosters.h"

namespace corvane::level {

using persistence::BoosterTypes;

struct BoosterSignal {
    BoosterTypes BoosterType = BoosterTypes::None;
};
struct EnableBoosterSignal : BoosterSignal {};
struct EnabledBoosterSignal : BoosterSignal {};
struct ActivateBoosterSignal : BoosterSignal {};
struct ActivatedBoosterSignal : BoosterSignal {};
struct DeactivateBoosterSignal : BoosterSignal {};
struct DeactivatedBoosterSignal : BoosterSignal {};

struct ActivateAllBoosterSignal {};
struct PauseAllBoosterSignal {};
struct ResumeAllBoosterSignal {};
struct DeactivateAllBoosterSignal {};

}  // namespace corvane::level
