#pragma once

#include "engine/Engine.h"

namespace corvane::ui {

/// Makes the back key tap this widget or button while its screen is the newest one open.
class BackKeyButton : public Component {
    COMPONENT(BackKeyButton, Component)

    void OnEnable() override;
    bool OnBackKey();
};

}  // namespace corvane::ui
