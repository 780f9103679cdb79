#pragma once

#include "engine/animation/Skeleton.h"
#include "engine/render/Sprite.h"
#include "game/core/Core.h"
#include "game/persistence/records/PlayerProfile.h"

namespace corvane::profile {

using persistence::AvatarGender;

/// The text key of a story character's name.
struct NarrationCharacterNameKeyData {
    std::string name;
    std::string key;
    FIELDS(name, key)
};

/// The two avatars. Whoever has not chosen yet gets the female one.
class PlayerCharacterData : public Asset {
    ASSET(PlayerCharacterData, Asset, malePlayerCharacters, femalePlayerCharacters,
          malePlayerCharactersIcons, femalePlayerCharactersIcons, narrationCharacterNameKeyData)

public:
    const Template<Skeleton>& GetPlayerPrefab(AvatarGender gender) const {
        return gender == AvatarGender::Male ? malePlayerCharacters : femalePlayerCharacters;
    }
    Ref<Sprite> GetPlayerIcon(AvatarGender gender) const {
        return gender == AvatarGender::Male ? malePlayerCharactersIcons
                                            : femalePlayerCharactersIcons;
    }

    std::vector<NarrationCharacterNameKeyData> narrationCharacterNameKeyData;

private:
    Template<Skeleton> malePlayerCharacters;
    Template<Skeleton> femalePlayerCharacters;
    Ref<Sprite> malePlayerCharactersIcons;
    Ref<Sprite> femalePlayerCharactersIcons;
};

/// The profile picture of one skin.
struct AvatarSpriteBasedOnBP {
    std::string skinName;
    Ref<Sprite> sprite;
    FIELDS(skinName, sprite)
};

/// The profile pictures of both avatars.
class PlayerProfileHolder : public Asset {
    ASSET(PlayerProfileHolder, Asset, avatarMaleSpriteBasedOnBPs, avatarFemaleSpriteBasedOnBPs)

public:
    /// Empty for a skin that has none.
    Ref<Sprite> GetProfile(AvatarGender gender, std::string_view skinName) const;

private:
    std::vector<AvatarSpriteBasedOnBP> avatarMaleSpriteBasedOnBPs;
    std::vector<AvatarSpriteBasedOnBP> avatarFemaleSpriteBasedOnBPs;
};

}  // namespace corvane::profile
