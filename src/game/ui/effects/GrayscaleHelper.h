/*
 * Switches the grey flag of the drawable it refers to, on request or at enable.
 */
#pragma once

#include "engine/render/Drawable.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// Turns a picture grey and back.
class GrayscaleHelper : public Component {
    COMPONENT(GrayscaleHelper, Component, applyOnEnable, picture)

public:
    void EnableGrayscale() { picture->isGrey = true; }
    void DisableGrayScale() { picture->isGrey = false; }

private:
    void OnEnable() override;

    // Acts at enable only; disabling the component leaves the picture as it is.
    bool applyOnEnable = false;
    Ref<Drawable> picture;
};

}  // namespace corvane::ui
