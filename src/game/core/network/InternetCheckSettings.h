#pragma once

#include <string>

namespace corvane::core {

/// How the game looks for the internet; the remote settings, which lie above core, give them.
struct InternetCheckSettings {
    int internetCheckInterval = 15;
    float bufferTime = 30;
    bool killSwitch = false;  ///< true: no checks, no popup, and nothing waits for the network
    std::string urlToCheckInternet;
    int timeOut = 15;
};

/// The settings in force: those of the source that the remote settings named when the game
/// started, or these defaults.
InternetCheckSettings CurrentInternetCheckSettings();
void TakeInternetCheckSettingsFrom(InternetCheckSettings (*source)());

}  // namespace corvane::core
