/*
 * Passes a dialogue tap on as a tutorial signal and a flow event, pops a notice from the flow, and
 * picks an avatar sprite from the player's profile.
 */
#include "game/ui/screens/SmallScreens.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/statemachine/StateEvent.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/tutorials/FTUEEventSignal.h"

namespace corvane::ui {

REGISTER(DialogueScreenUI);
REGISTER(ConsentPopupUI);
REGISTER(AvatarSettingComponent);

void DialogueScreenUI::OnClick(Ref<UIWidget>) {
    // Copied before the signal goes out, since a listener may close this screen and take the field
    // with it.
    const flow::StateEvent event = dialogueClickedEvent;
    Fire(tutorials::FTUEEventSignal{tutorials::FTUEEventType::DialogueBoxTapped});
    flow::Raise(event);
}

void ConsentPopupUI::OnClick(Ref<UIWidget> widget) {
    if (widget == btnOk || widget == backButton) flow::Pop();
}

void AvatarSettingComponent::OnEnable() {
    // Any other value leaves the sprite as it was.
    const persistence::AvatarGender gender = persistence::profileRecord->avatarData.avatarGender;
    if (gender == persistence::AvatarGender::Male) SetSprite(maleIcon);
    if (gender == persistence::AvatarGender::Female) SetSprite(femaleIcon);
}

}  // namespace corvane::ui
