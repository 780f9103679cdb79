#pragma once

#include "game/core/level/LevelTypes.h"

namespace corvane::level {

/// The superfan chosen for the coming level. The clans, whose members send the superfans, register
/// it; without it no level has a superfan.
class ISuperfanSystem {
public:
    virtual ~ISuperfanSystem() = default;

    /// The one chosen for the coming level; the level takes it and leaves `None`.
    SuperfanType activatedSuperfanId = SuperfanType::None;
};

}  // namespace corvane::level
