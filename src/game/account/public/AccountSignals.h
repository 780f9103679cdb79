#pragma once

#include <optional>

#include "game/backend/public/BackendSignals.h"
#include "game/persistence/sync/GameDataManager.h"

namespace corvane::account {

/// A `LoginWithSignal` was taken up. It comes before the outcome, however quick that is.
struct LoginRequested {};

using backend::LoginSuccess;

/// A request for the server's time has ended.
struct OnServerTimeInitialised {
    bool didServerTimeInitialised = false;  ///< now or earlier
};

/// The player took a code from the simulated mailbox.
struct MailboxCodePicked {
    std::string code;
};

/// Whether the backend has told the time since the game started; false before it logs in.
bool DidFetchServerTime();

/// How the present session was obtained; none while the login hub is not in the scene.
std::optional<persistence::AuthenticationType> SessionAuthType();

}  // namespace corvane::account
