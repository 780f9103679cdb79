#include "game/core/states/StateManager.h"

#include <vector>

#include "game/core/states/OnTop.h"
#include "game/core/states/RunningFlow.h"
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

Ref<IStateManagers> StateManagers() { return Served(); }

void ServeStateManagers(Ref<IStateManagers> managers) { Served() = managers; }

bool IsAStateClosing() {
    auto& closing = ClosingScreens();
    std::erase_if(closing, [](const auto& screen) { return !screen || !screen->IsClosing(); });
    return !closing.empty();
}

void Close(const Component& part) {
    if (!part.Object()) return;
    if (const auto manager = part.GetComponentInParent<StateManager>()) manager->Close();
}

void Raise(const Tracked& raiser, EventName event) {
    // A screen that a handler of its own tap has destroyed belongs to no state any more.
    const auto* part = dynamic_cast<const Component*>(&raiser);
    if (part && !part->Object()) part = nullptr;
    if (const auto manager = part ? part->GetComponentInParent<StateManager>() : nullptr) {
        return manager->Raise(std::move(event));
    }
    // A tap on the map's own buttons, or a popup that the whole game may open: it speaks for no
    // state, so it never takes down what covers a state it leads back to.
    flow::Raise(std::move(event));
}

void StateManager::Close() const { CloseState(State()); }

void StateManager::Raise(EventName event) const { RaiseForState(State(), std::move(event)); }

void StateManager::Enter(const StateEvent&) {
    Log::Debug("Flow", "Enter state: " + State());
    const auto managers = StateManagers();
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
    const auto closing = std::exchange(screenObject, nullptr);
    if (!closing) return;
    const auto screen = closing->GetOrAddComponent<ui::ScreenUIController>();
    screen->Close(true);
    if (screen->IsClosing()) ClosingScreens().push_back(screen);
}

}  // namespace corvane::flow
