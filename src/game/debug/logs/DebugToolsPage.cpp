// The panel's page of the testers' tools: the log viewer and the API test screen open as states
// over the panel; the flow overlay and the log console switch on and off over the game.

#include "engine/ui/Toggle.h"
#include "game/debug/console/OnscreenLogPrint.h"
#include "game/debug/overlay/StateOverlay.h"

namespace corvane::debug {

class DebugToolsPage : public Component {
    COMPONENT(DebugToolsPage, Component, overlaySwitch, consoleSwitch)

private:
    void Awake() override {
        overlaySwitch->SetIsOnWithoutNotify(IsStateOverlayShown());
        consoleSwitch->SetIsOnWithoutNotify(IsLogConsoleShown());
        overlaySwitch->onValueChanged.Add(this, &DebugToolsPage::OnOverlaySwitch);
        consoleSwitch->onValueChanged.Add(this, &DebugToolsPage::OnConsoleSwitch);
    }

    void OnOverlaySwitch(bool isOn) {
        if (isOn != IsStateOverlayShown()) ToggleStateOverlay();
    }
    void OnConsoleSwitch(bool isOn) {
        if (isOn != IsLogConsoleShown()) ToggleLogConsole();
    }

    Ref<Toggle> overlaySwitch;
    Ref<Toggle> consoleSwitch;
};
REGISTER(DebugToolsPage);

}  // namespace corvane::debug
