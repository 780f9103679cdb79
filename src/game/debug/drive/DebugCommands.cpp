// The driver presses the developer tools' key as a developer would.

#include "engine/input/Input.h"
#include "game/core/drive/Driver.h"

namespace corvane::drive {
namespace {

const Command press({"debug", [](Driver& driver, const Arguments&) {
                         Input::InjectKey(Key::DeveloperTools);
                         driver.Wait(0.2);
                     }});

}  // namespace
}  // namespace corvane::drive
