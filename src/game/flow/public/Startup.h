#pragma once

namespace corvane::flow {

/// A preference: 1 once the first scene reached the remote values at its latest start.
inline constexpr char kConnectionStatusKey[] = "FIREBASE_INITIALISED_STATUS";

/// Whether the first scene waits only on answers of the services in this process, each taken in
/// by the first frame after their thread has it, and on the loading of the next scene: its frames
/// then hold nothing but the loading screen. Not while it waits to try again, which takes seconds.
bool IsStartupWaitingOnFrames();

/// Asked on the bus when start-up is over. Whoever logs the player in answers, and takes the
/// chance to note how that was done.
struct StartupLoginQuery {
    bool isLoggedIn = false;
};

}  // namespace corvane::flow
