// What stops a merge level's clock: the board's info, the pause popup and its two confirmations.

#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/events/merge/adapter/LevelReports.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/level/RunningLevel.h"

namespace corvane::merge {

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }

}  // namespace

/// How the board is played, over a running level, whose clock stands meanwhile.
class GameInfoPopupView : public UIView {
    COMPONENT(GameInfoPopupView, UIView)

protected:
    void OnInitialize() override {
        UIView::OnInitialize();
        // Stopped when the popup is made and released in `OnDestroy`, so disabling it in between
        // does not set the level going.
        StopClock();
    }
    void OnCloseButtonClick() override {
        TrackUiButtonClick("merge_event_game_info", "merge_tap_to_continue");
        GoBack(*this);
        Fire<LevelResumeSignal>();
    }
    void OnDestroy() override {
        RestartClock();
        UIView::OnDestroy();
    }
};
REGISTER(GameInfoPopupView);

/// The level stands still: time and its clock stop while this is open.
class PausePopupView : public UIView {
    COMPONENT(PausePopupView, UIView, txtEventTitle, keyHeader, btnResume, btnRestart, btnQuit,
              btnSetting)

protected:
    void OnInitialize() override {
        UIView::OnInitialize();
        StopClock();
    }
    void OnEnable() override {
        UIView::OnEnable();
        // The time scale is shared by the whole game and follows enabling, while the level clock
        // follows the popup's life from `OnInitialize` to `OnDestroy`. If this popup is disabled
        // but not destroyed, scaled time runs again and the level clock still stands.
        Clock::SetTimeScale(0);
    }
    void OnDisable() override {
        Clock::SetTimeScale(1);
        UIView::OnDisable();
    }
    void OnDestroy() override {
        // Setting the scale to 1 again changes nothing after `OnDisable`, and keeps the game from
        // staying frozen if that step did not run.
        Clock::SetTimeScale(1);
        RestartClock();
        UIView::OnDestroy();
    }
    void UpdateView() override {
        txtEventTitle->SetText(core::Localize(keyHeader, Adapter().LevelScoreInfo().levelNo));
    }
    void OnButton(Ref<ui::UIWidget> widget) override {
        // Resume takes the same path as the close button, so both are tracked alike and both fire
        // the resume signal.
        if (widget == btnResume) OnCloseButtonClick();
        if (widget == btnRestart) ShowDialog(EventScreen::RestartConfirmation);
        if (widget == btnQuit) ShowDialog(EventScreen::QuitConfirmation);
        if (widget == btnSetting) ShowDialog(EventScreen::Settings);
    }
    void OnCloseButtonClick() override {
        TrackUiButtonClick("merge_event_resume", "merge_game_play");
        GoBack(*this);
        Fire<LevelResumeSignal>();
    }

private:
    Ref<Text> txtEventTitle;
    std::string keyHeader = "MergePauseTitle";
    Ref<ui::UIWidget> btnResume;
    Ref<ui::UIWidget> btnRestart;
    Ref<ui::UIWidget> btnQuit;
    Ref<ui::UIWidget> btnSetting;
};
REGISTER(PausePopupView);

/// Asks before the level is left or started again. Keep playing is the easy way out.
class LevelConfirmationView : public UIView {
    COMPONENT(LevelConfirmationView, UIView, txtDescription, keyConfirm, btnPositive, btnNegative,
              isRestart)

protected:
    void UpdateView() override {
        txtDescription->SetText(core::Localize(keyConfirm, CurrentLevelNo()));
    }
    void OnButton(Ref<ui::UIWidget> widget) override {
        // The positive answer means keep playing and goes through the inherited close; the
        // negative one restarts or quits.
        if (widget == btnPositive) OnCloseButtonClick();
        if (widget == btnNegative) OnNegativeClick();
    }

private:
    void OnNegativeClick() {
        // Cleared before either signal goes out, so that neither a restarted play nor the hub
        // works from the score of the play given up.
        Adapter().LevelScoreInfo().Reset();
        if (isRestart) {
            TrackUiButtonClick("merge_event_restart", "merge_game_play");
            GoBack(*this);
            Fire<RestartSignal>();
            return;
        }
        if (IsFirstSteps()) TrackMergeFtue("5_level_quit");
        TrackUiButtonClick("merge_event_quit", "merge_game_play");
        GoBack(*this);
        // The quit from here carries true; the result popups and a declined revive send false.
        Fire(QuitSignal{true});
    }

    Ref<Text> txtDescription;
    std::string keyConfirm;
    Ref<ui::UIWidget> btnPositive;
    Ref<ui::UIWidget> btnNegative;
    bool isRestart = false;
};
REGISTER(LevelConfirmationView);

// The play area asks this when the game loses focus, so that a level already paused does not get a
// second pause popup.
bool IsPauseShowing() { return Scenes::FindFirst(TypeQuery::For<PausePopupView>(), false); }

}  // namespace corvane::merge
