/*
 * Declares the pause menu and its replay confirmation, two screens that share no members; the menu
 * leads to the other by raising an event.
 */
#pragma once

#include "game/core/input/InputMapDataSO.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"

namespace corvane::engine {
class Text;
class Toggle;
}  // namespace corvane::engine

namespace corvane::level {

/// The menu over a paused level.
class PauseScreenUI : public ui::UI {
    // `backButton`, which both screens compare taps with, is inherited and so not listed here.
    COMPONENT(PauseScreenUI, UI, levelGoalText, btnResume, btnReplay, btnLeave, btnTrash,
              trashInputTxt, trashPopupClickedEvent, inputMapDataSO, musicToggleWidget,
              soundToggleWidget, hapticsToggleWidget)

    void OnInitialize() override;
    void OnClick(Ref<ui::UIWidget> widget) override;

    Ref<Text> levelGoalText;
    Ref<ui::UIWidget> btnResume;
    // Hidden in tutorial levels and in modes that do not allow a replay.
    Ref<ui::UIWidget> btnReplay;
    Ref<ui::UIWidget> btnLeave;
    Ref<ui::UIWidget> btnTrash;
    // Shows "2" or "3", the taps that the trash input takes.
    Ref<Text> trashInputTxt;
    // Raised by a tap on `btnTrash`.
    flow::EventName trashPopupClickedEvent;
    Ref<core::InputMapDataSO> inputMapDataSO;
    Ref<Toggle> musicToggleWidget;
    Ref<Toggle> soundToggleWidget;
    Ref<Toggle> hapticsToggleWidget;
};

/// Asks before a running level is started over for a life.
class PauseReplayConfirmationUI : public ui::UI {
    COMPONENT(PauseReplayConfirmationUI, UI, btnReplayPopupReplay, btnReplayPopupStay)

    void OnClick(Ref<ui::UIWidget> widget) override;

    Ref<ui::UIWidget> btnReplayPopupReplay;
    // Does the same as the back button: closes the question and leaves the level as it was.
    Ref<ui::UIWidget> btnReplayPopupStay;
};

}  // namespace corvane::level
