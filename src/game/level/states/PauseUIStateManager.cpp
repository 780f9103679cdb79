#include "game/core/states/StateManager.h"
#include "game/core/ui/SoundSignals.h"

namespace corvane::level {

/// Silences the appliances and shows the pause menu, which makes way for its own popups.
class PauseUIStateManager : public flow::StateManager {
    COMPONENT(PauseUIStateManager, StateManager, menu)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        ui::ApplianceSoundPauseSignal::Get()->Invoke({true});
        OpenScreen(menu.Path());
    }

    void Pause() override {
        StateManager::Pause();
        CloseScreen();
    }

    void Resume() override {
        StateManager::Resume();
        OpenScreen(menu.Path());
    }

    void Exit() override {
        ui::ApplianceSoundPauseSignal::Get()->Invoke({false});
        StateManager::Exit();
    }

    Template<> menu;
};
REGISTER(PauseUIStateManager);

}  // namespace corvane::level
