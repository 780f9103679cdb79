#pragma once

#include <string>

#include "engine/scene/Callback.h"

namespace corvane::core {

/// A request for one of the shared notices. Texts are shown as they are; left empty, the popup has
/// its own. The back key runs every callback that is given: ok, no, yes, close.
struct PopupRequest {
    std::string header{};
    std::string message{};
    engine::Action<> onYes{};
    engine::Action<> onNo{};
    engine::Action<> onOk{};
    engine::Action<> onClose{};
};

/// Shows the no-internet popup, but only if the device is offline.
struct CheckAndShowNoInternetPopup : PopupRequest {};
struct OpenNoInternetPopup : PopupRequest {};
struct OpenNewContentPopup : PopupRequest {};

}  // namespace corvane::core
