#pragma once

// The components that show who the player is. Each follows changes to the profile, also those
// that a cloud restore brings.

#include "game/profile/public/PlayerCharacterData.h"

namespace corvane::profile {

/// Redraws itself whenever the profile may have changed.
class ProfileView : public Component {
    COMPONENT(ProfileView, Component)

protected:
    void OnEnable() override;
    virtual void Refresh() = 0;
};

/// Shows the figure of the player's gender, in the player's skin or a fixed one. With no figures to
/// choose from it dresses the skeleton of its own object.
class AvatarSkinHandler : public ProfileView {
    COMPONENT(AvatarSkinHandler, ProfileView, setPlayerSkin, skinName, Optional(maleObject),
              Optional(femaleObject))

public:
    /// Wears this skin from now on, whatever the player selects.
    void SetSkin(std::string skin);
    Ref<Skeleton> Figure() const;

private:
    void Refresh() override;

    bool setPlayerSkin = true;
    std::string skinName;  ///< empty to keep the figure's own
    Ref<Skeleton> maleObject;
    Ref<Skeleton> femaleObject;
};

}  // namespace corvane::profile
