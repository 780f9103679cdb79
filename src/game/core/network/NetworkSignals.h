#pragma once

#include <string>

#include "engine/scene/Callback.h"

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

/// Shows the closable no-internet message now.
struct OpenNoInternetPopup {
    std::string header{};
    std::string message{};
    engine::Action<> onYes{};
    engine::Action<> onNo{};
    engine::Action<> onOk{};
    engine::Action<> onClose{};
};

/// Shows that message only if the game is offline.
struct CheckAndShowNoInternetPopup : OpenNoInternetPopup {};

}  // namespace corvane::core
