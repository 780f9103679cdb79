// The tutorial actions that speak, point, wait and work the game's screens.

#include "engine/input/PointerEvents.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/UIWidget.h"
#include "game/kitchen/public/InteractionFilter.h"
#include "game/tutorials/overlay/DialogueManager.h"
#include "game/tutorials/overlay/HighlightManager.h"
#include "game/tutorials/sequences/FTUEEntity.h"
#include "game/tutorials/sequences/FTUEManager.h"

namespace corvane::tutorials {
namespace {

/// Shows the guide's bubble for the length of the step.
class DialogueFTUEAction : public FTUEAction {
    COMPONENT(DialogueFTUEAction, FTUEAction, Named("dialogueID", data.dialogueID),
              Named("dialogue", data.dialogue), Named("xIndex", data.xIndex),
              Named("yIndex", data.yIndex), Named("flip", data.flip),
              Named("showOverlay", data.showOverlay), Named("tapToContinue", data.tapToContinue))

    void Execute() const override { DialogueManager::Me()->ShowDialogue(data); }
    void Revert() const override { DialogueManager::Me()->CloseDialogue(); }
    void Check(ContentReport& report) override { data.Check(report); }

    DialogueData data;
};
REGISTER(DialogueFTUEAction);

/// Lights entities up for the length of the step. A press on one is `HighlightClicked`.
class HighlightFTUEAction : public FTUEAction {
    COMPONENT(HighlightFTUEAction, FTUEAction, ftueHighlightInfoArray)

    void Execute() const override {
        HighlightManager::Me()->ShowHighlight(OnEntities(ftueHighlightInfoArray));
    }
    void Revert() const override { HighlightManager::Me()->CloseHighlight(); }

    std::vector<FTUEHighlightInfo> ftueHighlightInfoArray;
};
REGISTER(HighlightFTUEAction);

/// Keeps taps from the game's screens for the length of the step.
class LockUIInteractionFTUEAction : public FTUEAction {
    COMPONENT(LockUIInteractionFTUEAction, FTUEAction)

    void Execute() const override { hold.Hold(); }
    void Revert() const override { hold.Lift(); }

    mutable ui::TapBlock hold;
};
REGISTER(LockUIInteractionFTUEAction);

/// Taps a widget for the player.
class ClickUIFTUEAction : public FTUEAction {
    COMPONENT(ClickUIFTUEAction, FTUEAction, uiFTUEID)

    void Execute() const override {
        if (const auto widget = FTUEEntityRegistry::Find<ui::UIWidget>(uiFTUEID)) widget->Click();
    }

    std::string uiFTUEID;
};
REGISTER(ClickUIFTUEAction);

/// Fires a tutorial event after some seconds, even if its step has ended by then.
class FTUEEventDelayFTUEAction : public FTUEAction {
    COMPONENT(FTUEEventDelayFTUEAction, FTUEAction, delay, ftueEventType)

    void Execute() const override {
        FTUEManager::Me()->After(delay, [type = ftueEventType] { Fire(FTUEEventSignal{type}); });
    }

    float delay = 0;
    FTUEEventType ftueEventType = FTUEEventType::Delay;
};
REGISTER(FTUEEventDelayFTUEAction);

/// Makes a tap on its object the tutorial event `Click`.
class FTUEClickRegister : public Component, public IPointerClickHandler {
    COMPONENT(FTUEClickRegister, Component)

    void OnPointerClick(const PointerEvent&) override {
        Fire(FTUEEventSignal{FTUEEventType::Click});
    }
};
REGISTER(FTUEClickRegister);

/// Makes its widget deaf whenever a tutorial would forbid a station in its place.
class UIWidgetInteractionLock : public Component {
    COMPONENT(UIWidgetInteractionLock, Component)

    void OnEnable() override {
        Subscribe<kitchen::InteractionLockUpdatedSignal>(&UIWidgetInteractionLock::Apply);
        Apply();
    }

    void Apply() {
        const bool isAllowed = kitchen::InteractionFilter::IsInteractive(Object());
        GetComponent<ui::UIBase>()->SetState(isAllowed ? ui::WidgetState::INTERACTIVE
                                                       : ui::WidgetState::NOT_INTERACTIVE);
    }
};
REGISTER(UIWidgetInteractionLock);

}  // namespace
}  // namespace corvane::tutorials
