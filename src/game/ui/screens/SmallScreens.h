#pragma once

#include "engine/render/Sprite.h"
#include "game/ui/widgets/UI.h"
#include "game/ui/widgets/UIWidget.h"

namespace corvane::ui {

/// Lies behind a dialogue box, so that a tap anywhere moves the dialogue on.
class DialogueScreenUI : public UI {
    COMPONENT(DialogueScreenUI, UI, dialogueClickedEvent)

    void OnClick(Ref<UIWidget> widget) override;

    std::string dialogueClickedEvent;
};

/// A notice or form that only closes, by its main button as by the back key.
class ConsentPopupUI : public UI {
    COMPONENT(ConsentPopupUI, UI, btnOk)

    void OnClick(Ref<UIWidget> widget) override;

    Ref<UIWidget> btnOk;
};

/// Shows the avatar that the player has chosen, if any.
class AvatarSettingComponent : public UIWidget {
    COMPONENT(AvatarSettingComponent, UIWidget, maleIcon, femaleIcon)

    void OnEnable() override;

    Ref<Sprite> maleIcon;
    Ref<Sprite> femaleIcon;
};

}  // namespace corvane::ui
