/*
 * Draws the player's avatar, skin, picture, icon and name from the saved profile. The views share
 * one base that calls their Refresh on enabling and again after a skin change, a name change or a
 * completed sync, so each Refresh reads the profile anew and must bear being repeated. The gender
 * toggle stands apart and looks at the profile only when it awakes.
 */
#include "game/profile/avatar/AvatarViews.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/persistence/sync/DataMappings.h"

namespace corvane::profile {

using persistence::profileRecord;

namespace {

const persistence::AvatarData& Avatar() { return profileRecord->avatarData; }

}  // namespace

REGISTER(PlayerCharacterData);
REGISTER(PlayerProfileHolder);
REGISTER(ProfileView);
REGISTER(AvatarSkinHandler);

Ref<Sprite> PlayerProfileHolder::GetProfile(AvatarGender gender, std::string_view skinName) const {
    const auto& pictures =
        gender == AvatarGender::Female ? avatarFemaleSpriteBasedOnBPs : avatarMaleSpriteBasedOnBPs;
    // The first entry with this skin name wins; a skin without an entry gives null, which callers
    // must expect.
    const auto found = std::ranges::find(pictures, skinName, &AvatarSpriteBasedOnBP::skinName);
    return found == pictures.end() ? nullptr : found->sprite;
}

void ProfileView::OnEnable() {
    Subscribe<SkinChangedSignal>(&ProfileView::Refresh);
    Subscribe<PlayerNameChangedSignal>(&ProfileView::Refresh);
    Subscribe<persistence::DidCompleteServerToLocalSync>(&ProfileView::Refresh);
    // Draws the present state at once; the signals above only report later changes.
    Refresh();
}

void AvatarSkinHandler::SetSkin(std::string skin) {
    // Must be cleared before Refresh, which would otherwise read the player's selected skin. It
    // stays cleared, so later skin signals redraw this same fixed skin.
    setPlayerSkin = false;
    skinName = std::move(skin);
    Refresh();
}

Ref<Skeleton> AvatarSkinHandler::Figure() const {
    // Any gender other than Male takes the female figure. If the chosen one is not set, the
    // skeleton on this object stands in, and that may be missing too.
    const Ref<Skeleton> chosen =
        Avatar().avatarGender == AvatarGender::Male ? maleObject : femaleObject;
    return chosen ? chosen : GetComponent<Skeleton>();
}

void AvatarSkinHandler::Refresh() {
    const Ref<Skeleton> figure = Figure();
    for (const Ref<Skeleton>& choice : {maleObject, femaleObject}) {
        // Runs on every refresh, so a change of gender swaps the visible figure. When the object's
        // own skeleton stands in, whichever of the two is set gets hidden.
        if (choice) choice->SetActive(choice == figure);
    }
    const std::string& skin = setPlayerSkin ? Avatar().SelectedSkin : skinName;
    // An empty name or "default" applies nothing, so the figure keeps the skin it has at that
    // moment.
    if (figure && !skin.empty() && skin != "default") figure->SetSkin(skin);
}

/// Puts the picture of the player's avatar and skin on its image.
class AvatarProfileSpriteAssigner : public ProfileView {
    COMPONENT(AvatarProfileSpriteAssigner, ProfileView, playerProfileHolder)

    void Refresh() override {
        const auto picture =
            playerProfileHolder->GetProfile(Avatar().avatarGender, Avatar().SelectedSkin);
        // For a skin without a picture the image keeps what it showed before.
        if (picture) GetComponent<Image>()->SetSprite(picture);
    }

    Ref<PlayerProfileHolder> playerProfileHolder;
};
REGISTER(AvatarProfileSpriteAssigner);

/// Puts the icon of the player's avatar, whatever its skin, on its image.
class PlayerCharacterIconComponent : public ProfileView {
    COMPONENT(PlayerCharacterIconComponent, ProfileView, playerCharacterData)

    void Refresh() override {
        GetComponent<Image>()->SetSprite(playerCharacterData->GetPlayerIcon(Avatar().avatarGender));
    }

    Ref<PlayerCharacterData> playerCharacterData;
};
REGISTER(PlayerCharacterIconComponent);

/// Hides its object from players of another gender.
class PlayerCharacterToggle : public Component {
    COMPONENT(PlayerCharacterToggle, Component, avatarGender)

    void Awake() override { SetActive(avatarGender == Avatar().avatarGender); }

    // Compared with the profile in Awake alone: this class follows no signals, so a later change
    // of gender does not show or hide the object.
    AvatarGender avatarGender = AvatarGender::None;
};
REGISTER(PlayerCharacterToggle);

/// Puts the player's name on its text: in gold while the player's frame is golden.
class PlayerNameAssigner : public ProfileView {
    COMPONENT(PlayerNameAssigner, ProfileView, fontAssetName, materialName)

    void Refresh() override {
        const std::string& name = profileRecord->playerName;
        const auto text = GetComponent<Text>();
        const bool isGolden = IsFrameGolden();
        // Tags are read only for the golden look. Otherwise the name is drawn as plain text, so
        // any tag typed into it appears as written.
        text->style.isRich = isGolden;
        text->SetText(isGolden ? UpdateTMPStyle(name, fontAssetName, materialName) : name);
    }

    /// The name in the font and material of these names. A name never holds a tag of its own.
    static std::string UpdateTMPStyle(std::string name, std::string_view font,
                                      std::string_view material) {
        // Without its opening bracket no tag can begin inside the name, so it cannot break out of
        // the markup around it: a<3 becomes a3.
        std::erase(name, '<');
        return Format("<font=\"{0}\" material=\"{1}\"><color=#ffffff>{2}</color></font>",
                      Trim(font), Trim(material), name);
    }

    std::string fontAssetName = "title";
    std::string materialName = "gold";
};
REGISTER(PlayerNameAssigner);

}  // namespace corvane::profile
