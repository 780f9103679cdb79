/*
 * Puts a figure on one place of the stage, animates it and works out the name shown for it.
 * `Enter` comes first: it sets the name and, if the figure exists, the skeleton that
 * `PlayAnimation` needs.
 */
#include "game/tutorials/narrative/screen/NarrationCharacter.h"

#include "game/core/localization/Localize.h"

namespace corvane::tutorials {

using persistence::profileRecord;

REGISTER(NarrationCharacter);

std::string PlayerStoryName() {
    return profileRecord->playerName.empty() ? kDefaultPlayerName : profileRecord->playerName;
}

void NarrationCharacter::Enter(const std::string& key, std::string displayName) {
    // Kept before the early returns, so an empty place still has a name to show.
    characterName = std::move(displayName);
    if (key.empty()) return;
    const Template<Skeleton> figure =
        key == kPlayerCharacter
            ? playerCharacters->GetPlayerPrefab(profileRecord->avatarData.avatarGender)
            : Template<Skeleton>("characters/" + key);
    if (!figure.Exists()) return Log::Warning("Narrative", "There is no character " + key);
    skeleton = figure.Instantiate(characterParent);
    animator->Play("Entry");
}

void NarrationCharacter::Select() {
    Object()->SetAsLastSibling();
    animator->Play("Select");
}

void NarrationCharacter::PlayAnimation(std::string_view animation) {
    // Nobody was put here by `Enter`, yet lines may still be spoken from this place.
    if (!skeleton) return;
    if (!skeleton->HasAnimation(animation)) animation = kIdleAnimation;
    skeleton->SetAnimation(0, animation, true);
}

std::string NarrationCharacter::DisplayName() const {
    // The default name in the story data stands for the player: for one called Ada, it comes out
    // as "Ada". Other names are translated if listed, or else shown as written.
    if (characterName == kDefaultPlayerName) return PlayerStoryName();
    const auto& names = playerCharacters->narrationCharacterNameKeyData;
    const auto known =
        std::ranges::find(names, characterName, &profile::NarrationCharacterNameKeyData::name);
    return known == names.end() ? characterName : core::Localize(known->key);
}

}  // namespace corvane::tutorials
