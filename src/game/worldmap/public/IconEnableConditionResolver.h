#pragma once

#include "game/core/Core.h"
#include "game/persistence/records/UnlockCondition.h"

namespace corvane::worldmap {

/// Decides whether a HUD icon is shown. By itself: once the player has come as far as `condition`.
class IconEnableConditionResolver : public Asset {
    ASSET(IconEnableConditionResolver, Asset, condition)

public:
    virtual bool EnableIcon() const { return IsUnlockConditionMet(condition); }
    /// Compares with the level reached in the furthest restaurant.
    static bool IsUnlockConditionMet(const persistence::UnlockCondition& condition);

private:
    persistence::UnlockCondition condition;
};

}  // namespace corvane::worldmap
