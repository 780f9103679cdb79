#pragma once

#include <string>

#include "engine/scene/Callback.h"

namespace corvane::persistence {

/// The content of the general message popup.
struct PopupDataInfo {
    std::string title{};
    std::string message{};
    engine::Action<> onClose{};
    bool isLocalizationKey = true;  ///< `title` and `message` are text keys
    std::string errorCode{};
};

}  // namespace corvane::persistence
