/*
 * Ties a state's life to its screen: entering opens the screen that the served managers name for
 * the state, and exiting closes it. Parts of a screen reach their state through the manager above
 * them in the tree. Screens that are still closing after their state let go of them are kept in a
 * shared list, which `IsAStateClosing` reads.
 */
#include "game/core/flow/StateManager.h"

#include <vector>

#include "game/core/flow/RunningFlow.h"
#include "game/core/ui/ScreenUIController.h"

namespace corvane::flow {

namespace {

Ref<IStateManagers>& Served() {
    static Ref<IStateManagers> served;
    return served;
}

std::vector<Ref<ui::ScreenUIController>>& ClosingScreens() {
    static std::vector<Ref<ui::ScreenUIController>> closing;
    return closing;
}

}  // namespace

REGISTER(StateManager);
REGISTER(PopStateManager);

Ref<IStateManagers> StateManagers() { return Served(); }

void ServeStateManagers(Ref<IStateManagers> managers) { Served() = managers; }

bool IsAStateClosing() {
    auto& closing = ClosingScreens();
    // The list shrinks only here: screens that were destroyed or have finished closing drop out
    // when someone asks.
    std::erase_if(closing, [](const auto& screen) { return !screen || !screen->IsClosing(); });
    return !closing.empty();
}

void CloseStateOf(const Component& part) {
    if (const auto manager = part.GetComponentInParent<StateManager>()) manager->CloseOwnState();
}

void RaiseFor(const Component& part, EventName event) {
    if (const auto manager = part.GetComponentInParent<StateManager>()) {
        return manager->RaiseOwn(std::move(event));
    }
    // A part under no manager speaks for the last state of the stack: with "A", "B" entered, the
    // event goes to "B".
    const auto flow = RunningFlow();
    const auto stack = flow ? flow->StateStack() : std::vector<std::string>{};
    if (!stack.empty()) RaiseFor(stack.back(), std::move(event));
}

void StateManager::Enter(const StateEvent&) {
    Log::Debug("Flow", "Enter state: " + State());
    const auto managers = StateManagers();
    // With no managers served, the state is entered without a screen or a report.
    if (!managers) return;
    if (const auto screen = managers->ScreenOf(State()); !screen.empty()) OpenScreen(screen);
    managers->ReportEntered(State());
}

void StateManager::Pause() { Log::Debug("Flow", "Pause state: " + State()); }

void StateManager::Resume() { Log::Debug("Flow", "Resume state: " + State()); }

void StateManager::Exit() {
    Log::Debug("Flow", "Exit state: " + State());
    CloseScreen();
    if (const auto managers = StateManagers()) managers->Exited(*this);
}

Ref<ui::ScreenUIController> StateManager::OpenScreen(std::string_view screenTemplate) {
    // A manager holds one screen at a time, so a second call replaces the first screen.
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
    // The field is emptied first, so a repeated call finds null and returns.
    const auto closing = std::exchange(screenObject, nullptr);
    if (!closing) return;
    const auto screen = closing->GetOrAddComponent<ui::ScreenUIController>();
    screen->Close(true);
    if (screen->IsClosing()) ClosingScreens().push_back(screen);
}

void PopStateManager::Enter(const StateEvent& event) {
    StateManager::Enter(event);
    // Comes last, so that the screen is open and the entry reported before the state closes
    // itself.
    CloseOwnState();
}

}  // namespace corvane::flow
