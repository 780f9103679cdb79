#pragma once

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace corvane::debug {

/// The frames per second, in a corner above every screen, for as long as the panel's switch is
/// on. It lives through scene loads.
class FrameRateDisplay : public Component {
    COMPONENT(FrameRateDisplay, Component, label)

public:
    static void Show(bool isShown);
    static bool IsShown();

private:
    void Update() override;

    Ref<Text> label;
    int frames = 0;
    double since = -1;
};

}  // namespace corvane::debug
