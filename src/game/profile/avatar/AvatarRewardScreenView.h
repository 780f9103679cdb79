#pragma once

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"
#include "game/profile/avatar/AvatarViews.h"

namespace corvane::profile {

inline const flow::Event kShowAvatarRewardEvent{"ShowAvatarReward"};

/// Shows the avatar in a skin that was just won, and offers to wear it.
class AvatarRewardScreenView : public ui::UI {
    COMPONENT(AvatarRewardScreenView, UI, delayToShowCardIntro, cardCostumeImage, cardAnimator,
              newAvatarGraphics, equipButton)

public:
    /// Set both before each opening.
    static inline std::string CurrentRewardSkinName;
    static inline std::string CurrentRewardId;

private:
    void OnInitialize() override;
    void OnClick(Ref<ui::UIWidget> widget) override;
    Routine ShowCard();
    Routine Equip();

    float delayToShowCardIntro = 1.3f;
    Ref<Image> cardCostumeImage;
    Ref<Animator> cardAnimator;
    Ref<AvatarSkinHandler> newAvatarGraphics;
    Ref<ui::UIWidget> equipButton;
    std::string skin;
};

}  // namespace corvane::profile
