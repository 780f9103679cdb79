#pragma once

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"

namespace corvane::ui {

/// The age gate: the player slides or types an age, and accepts the privacy policy.
class GdprPopupUI : public UI {
    COMPONENT(GdprPopupUI, UI, btnConfirm, inputField, ageSlider, minAge, maxAge)

    void OnInitialize() override;
    void OnClick(Ref<UIWidget> widget) override;
    void ShowAge();
    void TakeTypedAge(const std::string& text);

    Ref<UIWidget> btnConfirm;
    Ref<InputField> inputField;
    Ref<Slider> ageSlider;
    int minAge = 5;
    int maxAge = 99;
};

/// Shows the age gate, unless the player has answered it for the current privacy policy.
class GdprPopupStateManager : public flow::StateManager {
    COMPONENT(GdprPopupStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override;
};

}  // namespace corvane::ui
