#pragma once

#include "engine/support/DateTime.h"

namespace corvane::clans {

/// The help bots that answer the player's own request for superfans. Registered while they are
/// on; without it nothing waits for them.
class ISuperfanHelpBot {
public:
    virtual ~ISuperfanHelpBot() = default;
    /// Until the bots have answered the player's request; zero once they have, or with none open.
    virtual engine::TimeSpan GetHelpRestoreTimeSpan() const = 0;
};

}  // namespace corvane::clans
