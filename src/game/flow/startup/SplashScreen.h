#pragma once

#include "engine/Engine.h"

namespace corvane::flow {

/// Keeps the title picture up, without a flicker, for as long as one of `scenes` is active.
class SplashScreen : public Component {
    COMPONENT(SplashScreen, Component, scenes)

    void Awake() override;

    std::vector<std::string> scenes;
};

}  // namespace corvane::flow
