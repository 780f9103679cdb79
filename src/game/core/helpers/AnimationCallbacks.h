#pragma once

#include "game/core/Core.h"

namespace corvane::core {

/// Relays the clip events "OnAnimationStart" and "OnAnimationEnd" of the animator on its object.
/// An override of `Awake` calls this one too.
class AnimationCallbacks : public Component {
    COMPONENT(AnimationCallbacks, Component)

public:
    virtual void OnAnimationStart() { DidStartAnimationCallback(); }
    virtual void OnAnimationEnd() { DidEndAnimationCallback(); }

    Event<> DidStartAnimationCallback;
    Event<> DidEndAnimationCallback;

protected:
    void Awake() override;
};

}  // namespace corvane::core
