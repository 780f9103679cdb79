#pragma once

#include "game/core/Core.h"

namespace corvane::ui {

/// Shifts its object a little with the tilt of the device. A desktop has no gyroscope, so the tilt
/// is whatever a clip or code writes to `gyroX` and `gyroY`.
class Gyro : public Component {
    COMPONENT(Gyro, Component, gyroX, gyroY, shiftModifier, endValueX, endValueY, lerpValue)

public:
    float gyroX = 0;
    float gyroY = 0;

private:
    void Start() override { startingPos = GetTransform()->WorldPosition(); }
    void Update() override;

    float shiftModifier = 1;
    float endValueX = 5;
    float endValueY = 0;
    float lerpValue = 0;  ///< 0 stays at the start, 1 follows the tilt fully
    Vec2 startingPos{0, 0};
};

}  // namespace corvane::ui
