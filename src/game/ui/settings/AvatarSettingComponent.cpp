/*
 * Picks the sprite for the avatar gender in the player's profile whenever the component is
 * enabled.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/records/PlayerProfile.h"

namespace corvane::ui {

/// Shows the avatar that the player has chosen, if any.
class AvatarSettingComponent : public UIWidget {
    COMPONENT(AvatarSettingComponent, UIWidget, maleIcon, femaleIcon)

    void OnEnable() override {
        // Read afresh on each enabling, so a choice made while this was hidden shows next time. A
        // value that is neither leaves the sprite alone.
        const auto gender = persistence::profileRecord->avatarData.avatarGender;
        if (gender == persistence::AvatarGender::Male) SetSprite(maleIcon);
        if (gender == persistence::AvatarGender::Female) SetSprite(femaleIcon);
    }

    Ref<Sprite> maleIcon;
    Ref<Sprite> femaleIcon;
};
REGISTER(AvatarSettingComponent);

}  // namespace corvane::ui
