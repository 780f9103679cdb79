// The developers' overlay over the game's flow: the entered states from the root machine down to
// the current one, and a button for each event that the current states take.

#include "game/debug/overlay/StateOverlay.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"
#include "game/debug/overlay/StateMachineDebug.h"

namespace corvane::debug {

/// One entered state: its name on the colour of active or paused.
class StateUI : public Component {
    COMPONENT(StateUI, Component, stateTxt, image)

public:
    void SetStateData(const QueuedState& state, Color activeColor, Color pausedColor) {
        stateTxt->SetText(state.isMachine ? state.name + "  [machine]" : state.name);
        image->color = state.isActive ? activeColor : pausedColor;
    }

private:
    Ref<Text> stateTxt;
    Ref<Image> image;
};
REGISTER(StateUI);

/// Raises its event as any screen would.
class StateMachineEventButtonUI : public Component {
    COMPONENT(StateMachineEventButtonUI, Component, buttonTxt)

public:
    void SetStateMachineEventData(flow::StateEvent event) {
        stateMachineEvent = std::move(event);
        buttonTxt->SetText(stateMachineEvent);
        Object()->SetName(stateMachineEvent);
    }
    void GenerateEvent() const {
        flow::Raise(*this, flow::EventName::FromContent(stateMachineEvent));
    }

private:
    Ref<Text> buttonTxt;
    flow::StateEvent stateMachineEvent;
};
REGISTER(StateMachineEventButtonUI);

/// The overlay: it reads the flow when it shows and after every change while it shows.
class StateMachineDebugCanvas : public ui::UI {
    COMPONENT(StateMachineDebugCanvas, UI, statesContent, eventsContent, pfStateUI,
              pfStateMachineEventButtonUI, activeColor, pausedColor)

private:
    void OnEnable() override {
        StateMachineStatesChanged().Add(this, &StateMachineDebugCanvas::Rebuild);
        Rebuild();
    }
    void OnDisable() override {
        StateMachineStatesChanged().Remove(this, &StateMachineDebugCanvas::Rebuild);
    }

    static Event<>& StateMachineStatesChanged() { return flow::StateMachineStatesChangedSignal(); }

    void Rebuild() {
        // A failed reading keeps the rows of the last good one.
        if (!model.UpdatePossibleStateMachineEvents()) return;
        for (const auto& child : statesContent->Children()) Destroy(child);
        for (const auto& child : eventsContent->Children()) Destroy(child);
        // The root machine at the top, the current state at the bottom.
        for (auto state = model.queuedStatesList.rbegin(); state != model.queuedStatesList.rend();
             ++state) {
            pfStateUI.Instantiate(statesContent)->SetStateData(*state, activeColor, pausedColor);
        }
        for (const flow::StateEvent& event : model.possibleEventsList)
            pfStateMachineEventButtonUI.Instantiate(eventsContent)->SetStateMachineEventData(event);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (const auto button = widget->Object()->GetComponent<StateMachineEventButtonUI>())
            button->GenerateEvent();
    }

    Ref<GameObject> statesContent;
    Ref<GameObject> eventsContent;
    Template<StateUI> pfStateUI;
    Template<StateMachineEventButtonUI> pfStateMachineEventButtonUI;
    Color activeColor{0.75f, 0.95f, 0.7f, 1};
    Color pausedColor{0.85f, 0.85f, 0.85f, 1};
    StateMachineDebug model;
};
REGISTER(StateMachineDebugCanvas);

namespace {

Ref<GameObject>& Overlay() {
    static Ref<GameObject> overlay;
    return overlay;
}

}  // namespace

void ToggleStateOverlay() {
    if (!Overlay()) {
        const auto canvas = Template<StateMachineDebugCanvas>("DebugStateOverlay").Instantiate();
        DontDestroyOnLoad(canvas);
        Overlay() = canvas->Object();
        return;
    }
    Overlay()->SetActive(!Overlay()->IsActive());
}

}  // namespace corvane::debug
