#pragma once

#include <string>

#include "engine/Engine.h"

namespace corvane::platform {

/// It stays `Required` for a player who has said no.
ENUM(ConsentStatus, Unknown, NotRequired, Required, Obtained);

/// The simulated consent service, which remembers its answer.
class Consent {
public:
    static ConsentStatus Status();
    /// Shows the form, unless the player is under age or their region needs none. `done` runs on a
    /// later frame, with an error or with nothing.
    static void Request(bool isUnderAge, engine::Action<const std::string&> done);
};

}  // namespace corvane::platform
