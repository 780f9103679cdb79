#pragma once

#include "game/core/drive/Driver.h"

namespace corvane::drive {

/// As a static in a feature's drive/ folder: what a player who never pays does with the feature
/// while the campaign waits for a life. The function answers false if it had nothing to play.
struct CampaignBreak {
    explicit CampaignBreak(bool (*play)(Driver&));

    /// Gives each feature its turn; true if any played.
    static bool PlayAny(Driver& driver);
};

}  // namespace corvane::drive
