#pragma once

#include <cstdint>

#include "game/persistence/records/Boosters.h"

namespace corvane::level {

/// Keeps the periods in which a pre-game booster costs nothing.
class IInfiniteBoosterProgressController {
public:
    virtual ~IInfiniteBoosterProgressController() = default;

    /// Of a pre-game booster; false in every level of the calendar's waves.
    virtual bool IsInfiniteBoosterActive(persistence::BoosterTypes type) const = 0;
    /// When its period ends, in UTC epoch seconds; 0 if it never had one.
    virtual std::int64_t GetExpiryTime(persistence::BoosterTypes type) const = 0;
    virtual void AddDuration(persistence::BoosterTypes type, int additionalMinutes) = 0;
};

}  // namespace corvane::level
