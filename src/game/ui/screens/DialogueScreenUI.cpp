#include "game/core/signals/TutorialSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"

namespace corvane::ui {

/// Lies behind a dialogue box, so that a tap anywhere moves the dialogue on.
class DialogueScreenUI : public UI {
    COMPONENT(DialogueScreenUI, UI, dialogueClickedEvent)

    void OnClick(Ref<UIWidget>) override {
        const flow::EventName event = dialogueClickedEvent;  // the signal may close this screen
        Fire(core::FTUEEventSignal{core::FTUEEventType::DialogueBoxTapped});
        flow::Raise(*this, event);
    }

    flow::EventName dialogueClickedEvent;
};
REGISTER(DialogueScreenUI);

}  // namespace corvane::ui
