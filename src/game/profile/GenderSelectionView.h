#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/ui/InputField.h"
#include "game/core/Core.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/core/ui/UI.h"
#include "game/persistence/records/PlayerProfile.h"

namespace corvane::profile {

/// The name field of the first run. It starts with a name that will do, and tells the screen
/// whether what is typed can be accepted.
class PlayerNameView : public Component {
    COMPONENT(PlayerNameView, Component, inputField, validationOptions)

    void Start() override;
    /// What is typed, without what the validators strip.
    std::string CleanName() const;
    void Report();

    Ref<InputField> inputField;
    std::vector<std::string> validationOptions;
};

/// The screen on which a new player chooses an avatar and a name.
class GenderSelectionView : public ui::UI {
    COMPONENT(GenderSelectionView, UI, maleSelectWidget, femaleSelectWidget, btnAccept,
              btnDisableImg)

    void OnEnable() override { Subscribe(&GenderSelectionView::UpdateConfirmButton); }
    void Start() override;
    void OnClick(Ref<ui::UIWidget> widget) override;

    void Choose(persistence::AvatarGender gender);
    void UpdateConfirmButton(const ConfirmButtonInfoSignal& info);
    void ShowToolTip();
    void SaveData();

    Ref<ui::UIWidget> maleSelectWidget;
    Ref<ui::UIWidget> femaleSelectWidget;
    Ref<ui::UIWidget> btnAccept;
    Ref<GameObject> btnDisableImg;

    persistence::AvatarGender selectedAvatarGender = persistence::AvatarGender::None;
    ConfirmButtonInfoSignal entry;
};

}  // namespace corvane::profile
