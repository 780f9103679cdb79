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

    bool applyOnEnable = false;
    Ref<Drawable> picture;
};

/// Keeps its object turning, anticlockwise.
class RotateScript : public Component {
    COMPONENT(RotateScript, Component, speed)

    void Update() override;

    float speed = 20;  ///< degrees a second
};

/// Places a streak of light across its object, for a clip to sweep `offset` from -1 to 1.
class UIShineController : public Component {
    COMPONENT(UIShineController, Component, offset, shine)

    void Update() override;

    float offset = -1;
    Ref<Drawable> shine;
};

/// Hides its object at the clip event "Disable".
class DisableOnAnimationEnd : public Component {
    COMPONENT(DisableOnAnimationEnd, Component)

public:
    void Disable() { SetActive(false); }

private:
    void Awake() override;
};

}  // namespace corvane::ui
