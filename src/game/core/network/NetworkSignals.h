#pragma once

#include <string>

namespace corvane::core {

/// The online probe got a different answer than the time before.
struct NetworkStateChanged {
    bool hasInternetConnectivity = false;
};

/// The device's reachability flag changed.
struct InternetStateChangeSignal {
    bool PreviousState = false;
    bool UpdatedState = false;
};

/// For analytics: the internet checker lost the connection, in "app_launch" or "post_launch".
struct WentOfflineSignal {
    std::string launchWord;
};

}  // namespace corvane::core
