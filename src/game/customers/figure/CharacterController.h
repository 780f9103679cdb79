#pragma once

#include "engine/Engine.h"

namespace corvane::customers {

/// What the game asks of an animated figure.
class CharacterController : public Component {
    FIELDS_WITH_BASE(Component)

public:
    virtual void PlayAnimation(const std::string& newAnimation, bool loop) = 0;
    /// Plays them at once, each over those before it.
    virtual void PlayBlendedAnimation(const std::vector<std::string>& newAnimations, bool loop) = 0;
    /// Plays it after the one that is playing.
    virtual void AddAnimation(const std::string& newAnimation, bool loop) = 0;
    virtual void StopAnimation() = 0;
    virtual void PauseAnimation() = 0;
    virtual void ResumeAnimation() = 0;
    virtual bool HasAnimation(std::string_view animationName) const = 0;
    virtual void SetLayer(int layer) = 0;

    /// With the animation's name; a looping one ends once a round.
    Event<const std::string&> DidEndAnimationCallback;
};

}  // namespace corvane::customers
