#pragma once

namespace corvane::ui {

/// The player switched the game's notifications on or off in the settings.
struct NotificationStatusChangedSignal {
    bool isAllowed = true;
};

}  // namespace corvane::ui
