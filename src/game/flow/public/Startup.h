#pragma once

namespace corvane::flow {

/// A preference: 1 once the first scene reached the remote values at its latest start.
inline constexpr char kConnectionStatusKey[] = "FIREBASE_INITIALISED_STATUS";

/// Asked on the bus when start-up is over. Whoever logs the player in answers, and takes the
/// chance to note how that was done.
struct StartupLoginQuery {
    bool isLoggedIn = false;
};

/// Shows or hides the loading screen that covers scene changes.
void SetLoadingScreenVisible(bool isVisible);
bool IsLoadingScreenVisible();

}  // namespace corvane::flow
