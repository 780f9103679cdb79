#pragma once

#include "engine/Engine.h"

namespace corvane::ui {

/// One finger, or the mouse, in one frame.
struct UserInputData {
    int FingerId = 0;
    Vec2 PixelPosition{0, 0};  ///< in screen space
    double StartTime = 0;      ///< the real time of this frame, for a lift too
};

/// Reports every touch of every frame as a down, a hold or an up, whatever lies under it.
class UserInputManager : public Component {
    COMPONENT(UserInputManager, Component)

public:
    Event<const UserInputData&> onDown;
    Event<const UserInputData&> onHold;
    Event<const UserInputData&> onUp;

private:
    void Update() override;
};

}  // namespace corvane::ui
