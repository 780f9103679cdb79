#pragma once

#include "game/core/Core.h"
#include "game/persistence/level/BoosterSignals.h"

namespace corvane::level {

ENUM(BoosterStatus, Enabled, Activated, Paused, Deactivated);

/// An aid that takes part in one level. The manager makes it, steps it through its statuses and
/// destroys it; a kind of booster only says what it does.
class Booster : public Component {
    FIELDS_WITH_BASE(Component, boosterType)

public:
    BoosterTypes BoosterType() const { return boosterType; }
    BoosterStatus Status() const { return boosterStatus; }
    bool IsFree() const { return isFree; }

protected:
    /// It has been chosen; it has cost nothing yet.
    virtual void Enable() {}
    /// Its effect begins. Subscriptions and routines end with the booster.
    virtual void Activate() = 0;
    void RequestActivation() const { Fire(ActivateBoosterSignal{{boosterType}}); }
    void RequestDeactivation() const { Fire(DeactivateBoosterSignal{{boosterType}}); }

private:
    friend class BoosterManager;

    BoosterTypes boosterType = BoosterTypes::None;
    BoosterStatus boosterStatus = BoosterStatus::Enabled;
    bool isFree = false;
};

}  // namespace corvane::level
