/*
 * Runs the pause menu and the question asked before a replay. Each handled tap in the menu is
 * reported first and then closes the menu or raises an event. A replay goes straight to the start
 * event while infinite lives run; otherwise it goes through the confirmation, which is where the
 * life is spent.
 */
#include "game/level/screens/PauseScreenUI.h"

#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/tutorials/TutorialStatus.h"
#include "game/core/ui/UIWidget.h"
#include "game/level/public/LevelEvents.h"
#include "game/level/screens/LevelActions.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/ui/public/SwitchBindings.h"

namespace corvane::level {

REGISTER(PauseScreenUI);
REGISTER(PauseReplayConfirmationUI);

namespace {

// The selected option is tracked on each call, the button click only when `click` is given:
// Report("BtnTrash") sends just the first.
void Report(const std::string& option, const std::string& click = {}) {
    analytics::ZAVEventsManager::TrackEvent("pause_optionSelect", {{"selection_id", option}});
    if (!click.empty()) Fire(analytics::ButtonClickValues{{click, "pause_menu"}, {}});
}

}  // namespace

void PauseScreenUI::OnInitialize() {
    // Whoever answers the query can name the level; an empty title falls back to the numbered one.
    const std::string title = Fire(LevelTitleQuery{}).title;
    levelGoalText->SetText(
        title.empty() ? core::Localize("PreLevelTitle", LevelProgressManager::GetLevel()) : title);
    // A lesson is not started over, nor a level whose mode plays no level again for a life; any
    // level can be left.
    btnReplay->SetActive(!tutorials::TutorialStatus::isFTUELevel &&
                         LevelModeRules::Current()->canReplay);
    // The text is the number of taps; any input other than the triple click shows as 2.
    const bool isTriple = inputMapDataSO->TrashInput() == core::GameplayInputType::OnTripleClick;
    trashInputTxt->SetText(isTriple ? "3" : "2");

    ui::BindMusicSwitch(*musicToggleWidget);
    ui::BindSoundSwitch(*soundToggleWidget);
    ui::BindHapticsSwitch(*hapticsToggleWidget);
}

void PauseScreenUI::OnClick(Ref<ui::UIWidget> widget) {
    const bool isFree = economy::LifeSystem::Me().IsInfiniteActive();
    // The back button counts as resuming and is reported as such.
    if (widget == btnResume || widget == backButton) {
        Report("BtnResume", "resume");
        flow::Close(*this);
    } else if (widget == btnReplay) {
        Report("BtnReplay", "replay");
        flow::Raise(*this, isFree ? kStartLevelEvent : kConfirmReplayEvent);
    } else if (widget == btnLeave) {
        // While infinite lives run the click name is empty, so only the selected option is
        // tracked.
        Report("BtnLeave", isFree ? "" : "leave");
        // The level's mode decides which event leaves it.
        flow::Raise(*this, LevelModeRules::Current()->leaveEvent);
    } else if (widget == btnTrash) {
        Report("BtnTrash");
        flow::Raise(*this, trashPopupClickedEvent);
    }
}

void PauseReplayConfirmationUI::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == btnReplayPopupReplay) {
        // The running level is given up only inside the callback. With no life to spend, the lives
        // screen opens and the level is not given up.
        StartLevelForALife(*this, [] { GiveUpLevel(); });
    } else if (widget == btnReplayPopupStay || widget == backButton) {
        flow::Close(*this);
    }
}

}  // namespace corvane::level
