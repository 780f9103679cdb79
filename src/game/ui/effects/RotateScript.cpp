#include "game/core/Core.h"

namespace corvane::ui {

/// Keeps its object turning, anticlockwise.
class RotateScript : public Component {
    COMPONENT(RotateScript, Component, speed)

    void Update() override {
        const float angle = GetTransform()->Rotation() - speed * Clock::DeltaTime();
        GetTransform()->SetRotation(std::fmod(angle, 360.f));
    }

    float speed = 20;  ///< degrees a second
};
REGISTER(RotateScript);

}  // namespace corvane::ui
