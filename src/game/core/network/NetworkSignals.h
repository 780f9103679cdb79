#pragma once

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

}  // namespace corvane::core
