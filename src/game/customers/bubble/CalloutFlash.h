#pragma once

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"

namespace corvane::customers {

/// Something that flashes up in a bubble for the length of its clip: the tick on a served dish.
/// A tutorial can hold it at the clip's event "OnAnimationMid".
class CalloutFlash : public Component {
    COMPONENT(CalloutFlash, Component, animator)

public:
    void Show(Vec2 worldPosition, Action<> onEnd = {});
    void ShowAndHold(Vec2 worldPosition);
    void Release();
    void Reset();

private:
    void Awake() override;
    void Check(ContentReport& report) override;
    void OnAnimationMid();

    Ref<Animator> animator;
    Action<> whenOver;
    bool freezeAnimationMidway = false;
};

struct CustomerComboImageUi {
    int comboStreak = 0;
    Ref<Sprite> comboSprite;
    FIELDS(comboStreak, comboSprite)
};

/// The badge of the combo step that a dish reached.
class CustomerComboUi : public CalloutFlash {
    COMPONENT(CustomerComboUi, CalloutFlash, customerComboImageUi)

public:
    /// False for a step that has no badge.
    bool Choose(int comboStreak);

private:
    std::vector<CustomerComboImageUi> customerComboImageUi;
};

}  // namespace corvane::customers
