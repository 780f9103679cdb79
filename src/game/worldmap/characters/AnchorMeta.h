#pragma once

#include "game/core/Core.h"

namespace corvane::worldmap {

/// What a character does next. The values are flags.
ENUM(ActionType, None = 0, Forward = 1, Backward = 2, Action = 8, Conversation = 16, Selfie = 32,
     Follow = 64, Cycle = 128, Movement = 1024, MoveForward = 1025, MoveBackward = 1026,
     MoveCycleForward = 1153, MoveCycleBackward = 1154);

inline bool HasFlag(ActionType action, ActionType flag) {
    return (static_cast<int>(action) & static_cast<int>(flag)) != 0;
}

/// One thing to do at an anchor, and the animations that show it.
struct WorldCharacterAnimationData {
    bool CanEnterAction() const {
        return repeatCount < MaxRepeatBound || Action == ActionType::Movement;
    }

    ActionType Action = ActionType::None;
    int MaxRepeatBound = 2;
    std::vector<std::string> AnimationOptions;
    int repeatCount = 0;
    FIELDS(Action, MaxRepeatBound, AnimationOptions)
};

/// A point of a character's path, with what may be done there before moving on.
struct AnchorMeta {
    struct Choice {
        ActionType action = ActionType::None;
        std::string animation{};
    };

    /// A random action that is not used up, or else the default.
    Choice SelectAnimation();
    /// The first action that leaves the anchor; null if there is none.
    WorldCharacterAnimationData* DefaultAction();
    void Reset();

    Vec2 pos{0, 0};
    std::vector<WorldCharacterAnimationData> actions;
    int MaxRepeatBound = 2;
    int MaxRetryCount = 2;
    int repeatCount = 0;
    FIELDS(pos, actions, MaxRepeatBound, MaxRetryCount)
};

}  // namespace corvane::worldmap
