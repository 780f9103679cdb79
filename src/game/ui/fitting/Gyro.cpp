/*
 * Moves an object with the tilt, within a reach around its start.
 */
#include "game/ui/fitting/Gyro.h"

namespace corvane::ui {

REGISTER(Gyro);

void Gyro::Update() {
    const Vec2 shift = Vec2(Round(gyroX, 1), Round(gyroY, 1)) * shiftModifier;
    const Vec2 reach{endValueX, endValueY};
    // The offset builds on the last frame's: with a steady shift of 2 and `lerpValue` 0.5 it goes
    // 1, then 1.5.
    const Vec2 moved =
        glm::clamp(GetTransform()->WorldPosition() + shift - startingPos, -reach, reach);
    GetTransform()->SetWorldPosition(startingPos + moved * Clamp01(lerpValue));
}

}  // namespace corvane::ui
