#pragma once

#include "engine/ui/Text.h"

namespace corvane::ui {

/// Shows the game's version in the text on its object.
class VersionDisplayEntity : public engine::Component {
    COMPONENT(VersionDisplayEntity, Component, uiText)

    void OnEnable() override;

    engine::Ref<engine::Text> uiText;
};

}  // namespace corvane::ui
