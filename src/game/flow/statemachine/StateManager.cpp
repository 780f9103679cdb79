/*
 * Gives a state its basic behaviour: entering opens the screen named in its declaration and may
 * report a click, and leaving closes the screen and hands the manager back to the register. One
 * screen at most is held at a time. PopStateManager does the same on entry and then pops at once.
 */
#include "game/core/flow/StateManager.h"

#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/ui/ScreenUIController.h"
#include "game/flow/statemachine/FlowTags.h"
#include "game/flow/statemachine/StateManagerRegister.h"

namespace corvane::flow {

REGISTER(StateManager);
REGISTER(PopStateManager);

void StateManager::Enter(const StateEvent&) {
    Log::Debug("Flow", "Enter state: " + State());
    const auto managers = StateManagerRegister::Instance();
    const auto declaration = managers ? managers->DeclarationOf(State()) : nullptr;
    if (!declaration) return;
    if (!declaration->screen.empty()) OpenScreen(declaration->screen);
    if (declaration->reportsClick)
        analytics::ZAVEventsManager::TriggerZAVButtonClickAnalytics(State());
}

void StateManager::Pause() { Log::Debug("Flow", "Pause state: " + State()); }

void StateManager::Resume() { Log::Debug("Flow", "Resume state: " + State()); }

void StateManager::Exit() {
    Log::Debug("Flow", "Exit state: " + State());
    CloseScreen();
    // This comes last because the register may destroy the object this manager sits on.
    if (const auto managers = StateManagerRegister::Instance()) managers->ExitStateManager(*this);
}

Ref<ui::ScreenUIController> StateManager::OpenScreen(std::string_view screenTemplate) {
    // A subclass may open its own screen after the base Enter opened the declared one, so the
    // earlier one is closed first.
    CloseScreen();
    // Screens are drawn in the order of their managers, and one that is kept may be the oldest.
    Object()->SetAsLastSibling();
    const auto opened = Template<>(screenTemplate).Instantiate(this);
    screenObject = opened;
    const auto screen = opened->GetOrAddComponent<ui::ScreenUIController>();
    screen->SetData();
    screen->Show();
    return screen;
}

void StateManager::CloseScreen() {
    // The field is emptied before the screen is told to close, so a nested call finds nothing and
    // cannot close it twice.
    const auto closing = std::exchange(screenObject, nullptr);
    if (closing) closing->GetOrAddComponent<ui::ScreenUIController>()->Close(true);
}

void PopStateManager::Enter(const StateEvent& event) {
    StateManager::Enter(event);
    Pop();
}

}  // namespace corvane::flow
