#pragma once

#include <vector>

#include "engine/support/DateTime.h"
#include "game/backend/public/BackendTypes.h"

namespace corvane::backend {

/// What the backend knows that is the same for every player.
class TitleData {
public:
    /// In UTC.
    static void GetServerTime(engine::Action<engine::DateTime> success, OnFailure failure);
};

/// Account look-ups, push registration and the contact address. See `BackendCall`.
class LiveOps {
public:
    /// Needs no login.
    static bool SendAccountRecoveryEmail(const std::string& email,
                                         const std::string& templateIdIfAny, OnSuccess success,
                                         OnFailure failure);
};

}  // namespace corvane::backend
