/*
 * Sorts the engine's touches into down, up and hold events, once per touch and frame, with a
 * haptic pulse before each event.
 */
#include "game/core/ui/UserInputManager.h"

#include "engine/input/Input.h"
#include "platform/device/Haptics.h"

namespace corvane::ui {

REGISTER(UserInputManager);

void UserInputManager::Update() {
    // The loop walks its own vector, so handlers that run inside it cannot disturb the iteration.
    for (const Touch& touch : std::vector(Input::Touches())) {
        const UserInputData data{touch.id, touch.position, Clock::RealTime()};
        const bool isNew = touch.phase == Touch::Phase::Began;
        using platform::Haptics;
        Haptics::Play(isNew ? Haptics::Kind::Selection : Haptics::Kind::LightImpact);
        if (isNew) {
            onDown.Invoke(data);
        } else if (touch.IsOver()) {
            onUp.Invoke(data);
        } else {
            onHold.Invoke(data);
        }
    }
}

}  // namespace corvane::ui
