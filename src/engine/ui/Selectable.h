#pragma once

#include <string>

#include "engine/input/PointerEvents.h"
#include "engine/render/DrawGroup.h"

namespace corvane::engine {

/// What all controls share: they squash under the finger, turn grey while they are not
/// interactable, and announce each use so that the game can play a sound.
class Selectable : public Component,
                   public DrawModifier,
                   public IPointerPressHandler,
                   public IPointerHoverHandler {
    COMPONENT(Selectable, Component, interactable, pressedScale, greysOut, sound, Optional(face))

public:
    void SetInteractable(bool value) { interactable = value; }
    /// Also false inside a `CanvasGroup` that is not interactable.
    bool IsInteractable() const;
    bool IsPressed() const { return isHeld && isUnderPointer; }

    /// Raised when the player uses any control, before the control's own event.
    static Event<Selectable&>& Used();

    float pressedScale = 0.92f;
    bool greysOut = true;
    std::string sound;  ///< for the listener of `Used`: empty is the usual tap, "none" is silence

protected:
    void Modify(DrawState& state) const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent&) override { isUnderPointer = true; }
    void OnPointerExit(const PointerEvent&) override { isUnderPointer = false; }

private:
    Routine Squash();
    Transform& Face() const { return face ? *face : RawObject().RawTransform(); }

    bool interactable = true;
    Ref<Transform> face;  ///< what squashes; the whole object if there is none
    RoutineHandle squashing;
    Vec2 restScale{1, 1};
    bool isSquashing = false;
    bool isHeld = false;
    bool isUnderPointer = false;
};

}  // namespace corvane::engine
