#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "game/core/Core.h"
#include "game/profile/public/PlayerCharacterData.h"

namespace corvane::tutorials {

inline constexpr char kIdleAnimation[] = "Idle";
/// The character that is the player's avatar.
inline constexpr char kPlayerCharacter[] = "Player";
/// The display name that stands for the player's own, and is shown while there is none.
inline constexpr char kDefaultPlayerName[] = "Nell";

/// What the story calls the player.
std::string PlayerStoryName();

/// One place on the stage, and whoever stands in it.
class NarrationCharacter : public Component {
    COMPONENT(NarrationCharacter, Component, characterParent, animator, playerCharacters)

public:
    /// Walks the character on. An empty or unknown key leaves the place empty.
    void Enter(const std::string& key, std::string displayName);
    void Exit() { animator->Play("Exit"); }
    void Select();
    void Deselect() { animator->Play("Deselect"); }
    /// Loops it, or idles if the character has no such animation.
    void PlayAnimation(std::string_view animation);
    /// In the player's language.
    std::string DisplayName() const;

private:
    Ref<GameObject> characterParent;
    Ref<Animator> animator;
    Ref<profile::PlayerCharacterData> playerCharacters;

    Ref<Skeleton> skeleton;
    std::string characterName;
};

}  // namespace corvane::tutorials
