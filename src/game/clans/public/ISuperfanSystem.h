#pragma once

#include "game/core/level/LevelTypes.h"

namespace corvane::clans {

/// The helpers that a player owns. Without this service no level has a superfan.
class ISuperfanSystem {
public:
    virtual ~ISuperfanSystem() = default;

    /// The one chosen for the coming level; the level takes it and leaves `None`.
    level::SuperfanType activatedSuperfanId = level::SuperfanType::None;
};

}  // namespace corvane::clans
