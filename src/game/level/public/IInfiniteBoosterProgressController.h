#pragma once

#include "game/persistence/records/Boosters.h"

namespace corvane::level {

/// Keeps the periods in which a pre-game booster costs nothing.
class IInfiniteBoosterProgressController {
public:
    virtual ~IInfiniteBoosterProgressController() = default;

    // used by the timed infinite boosters of the offers
    virtual bool IsInfiniteBoosterActive(persistence::BoosterTypes type) const = 0;
    virtual void AddDuration(persistence::BoosterTypes type, int additionalMinutes) = 0;
};

}  // namespace corvane::level
