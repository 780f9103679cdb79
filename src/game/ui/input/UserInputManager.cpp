/*
 * Turns each frame's touches into down, hold and up events, one per touch, stamped with real time.
 */
#include "game/ui/input/UserInputManager.h"

#include "engine/input/Input.h"

namespace corvane::ui {

REGISTER(UserInputManager);

void UserInputManager::Update() {
    // Loops over a copy, so listeners may cause the touch list to change meanwhile.
    for (const Touch& touch : std::vector(Input::Touches())) {
        const UserInputData data{touch.id, touch.position, Clock::RealTime()};
        if (touch.phase == Touch::Phase::Began) {
            onDown.Invoke(data);
        } else if (touch.IsOver()) {
            onUp.Invoke(data);
        } else {
            onHold.Invoke(data);
        }
    }
}

}  // namespace corvane::ui
