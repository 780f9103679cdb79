#pragma once

#include "engine/ui/Slider.h"

namespace corvane::flow {

/// Fills a bar towards the shared loading progress at a steady pace.
class LoadingBar : public engine::Component {
    COMPONENT(LoadingBar, Component, fillBar, fillSpeed)

    void Update() override;

    engine::Ref<engine::Slider> fillBar;
    float fillSpeed = 1;  ///< bars per second
};

}  // namespace corvane::flow
