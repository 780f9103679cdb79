// How the developer panel is opened: F12 in the window (the driver's `debug` presses it).

#include "engine/input/Input.h"
#include "engine/support/Log.h"
#include "game/core/debug/DebugPanel.h"
#include "game/core/states/OnTop.h"
#include "game/debug/public/DebugAccess.h"

namespace corvane::debug {
namespace {

void HearKey() {
    if (engine::Input::WasKeyPressed(engine::Key::DeveloperTools)) OpenDebugPanel();
}

const engine::FrameHook keyHook(engine::Phase::Input, &HearKey, 10);

}  // namespace

bool OpenDebugPanel() {
    if (!ShouldEnableDebugMenu()) {
        Log::Info("Debug", "The developer tools are closed to this build, environment and player");
        return false;
    }
    if (!flow::IsStateQueued(kDebugPanelState)) flow::Raise(kOpenDebugPanelEvent);
    return flow::IsStateQueued(kDebugPanelState);
}

}  // namespace corvane::debug
