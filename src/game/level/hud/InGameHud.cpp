/*
 * Drives the HUD that lies over a running level. Signals prepare, show, hide and highlight it,
 * while Update polls the shared score data each frame and passes it on to the clock, the customer
 * count and the goal bar. Texts are rewritten only when their numbers change, which `shown` keeps
 * track of. The main goal's result must be in the score data before the HUD is initialized.
 */
#include "game/level/hud/InGameHud.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/tutorials/TutorialStatus.h"
#include "game/core/ui/UIWidget.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/hud/GoalWidgets.h"
#include "game/level/public/LevelEvents.h"

namespace corvane::level {

REGISTER(InGameHud);

namespace {

constexpr float kBarFillPerSecond = 0.6f;
constexpr int kHighlightOrder = 100;

}  // namespace

void InGameHud::OnEnable() {
    Subscribe<ShowInGameHUDSignal>([this] {
        // It is there already when a tutorial hands the level over.
        if (mainHudWidget->CurrentState() != "Intro") mainHudWidget->Play("Intro");
    });
    Subscribe<PrepareInGameHUDSignal>([this] {
        SetState(ui::WidgetState::NOT_INTERACTIVE);
        InitializeHud();
    });
    Subscribe<HideInGameHUDSignal>([this] { mainHudWidget->Play("Outro"); });
    Subscribe(&InGameHud::Highlight);
}

void InGameHud::InitializeHud() {
    // `value()` throws if no main goal has been activated yet.
    const auto& goal = levelScoreDataSO->levelMainGoalResultData.value();
    mainGoalIcon->SetSprite(goalIconSO->Of(goal.mainGoalType).icon);
    // A level shows either the clock or the customers: a total time of 0 means that it has no time
    // limit.
    timerImg->SetActive(levelScoreDataSO->totalTime > 0);
    customerImg->SetActive(levelScoreDataSO->totalTime <= 0);
    mainHudWidget->SetActive(true);
    // Empty optionals differ from every number, so the Update below writes all the texts that
    // apply.
    shown = {};  // the prefab's texts are back
    Update();
}

void InGameHud::Update() {
    const LevelScoreDataSO& score = *levelScoreDataSO;
    if (!mainHudWidget->Object()->IsActive() || !score.levelMainGoalResultData) return;
    if (score.totalTime > 0) ShowTime(score.timeLeft);
    const std::pair customers(score.totalCustomersExited, score.totalCustomers);
    if (std::exchange(shown.customers, customers) != customers)
        txtTimerCustomerCount->SetText(Format("{0}/{1}", customers.first, customers.second));
    ShowGoal(*score.levelMainGoalResultData);
}

void InGameHud::ShowTime(float seconds) {
    // The fraction is dropped, so 75.9 seconds show as "01:15", and the text is rewritten once a
    // second at most while the clock runs down.
    const int whole = TruncateToInt(seconds);
    if (std::exchange(shown.wholeSeconds, whole) != whole)
        txtTimer->SetText(Format("{0:00}:{1:00}", whole / 60, whole % 60));
    timerImg->SetActive(seconds > 0);
    // At zero the clock has just been hidden, so no animation is started on it.
    if (seconds <= 0) return;
    const std::string_view look = seconds <= countDownTime ? "Countdown" : "Calm";
    // Playing the state again on each frame would keep restarting it.
    if (timerImg->CurrentState() != look) timerImg->Play(look);
}

void InGameHud::ShowGoal(const LevelMainGoalResultData& goal) {
    const std::pair count(goal.score, goal.target);
    if (std::exchange(shown.goal, count) != count)
        txtMainGoalCount->SetText(Format("{0}/{1}", count.first, count.second));
    // The bar glides after the score instead of jumping: a rise from 0.2 to 0.5 of the target
    // takes half a second at 0.6 per second.
    shownProgress = MoveTowards(shownProgress, InverseLerp(0, goal.target, goal.score),
                                kBarFillPerSecond * Clock::DeltaTime());
    goalBar->SetValue(shownProgress);
    // The exchange sets the flag on the first frame that finds the goal reached, so later frames
    // do not restart the animation.
    if (goal.IsReached() && !std::exchange(goalReachedAnimationTriggered, true)) {
        mainGoalAnimator->Play("GoalReached");
    }
}

void InGameHud::OnClick(Ref<ui::UIWidget> widget) {
    if (widget != btnPause) return;
    flow::Raise(*this, kPauseLevelEvent);
    analytics::ZAVEventsManager::TrackEvent("pause_click",
                                            {{"level_id", LevelDataLoader::Me().GetLevelId()}});
}

void InGameHud::OnApplicationFocus(bool hasFocus) {
    // Losing the focus pauses the level just as the button does, but without the click event, and
    // not while the first tutorial runs.
    if (!hasFocus && !tutorials::TutorialStatus::IsFTUERunning)
        flow::Raise(*this, kPauseLevelEvent);
}

void InGameHud::Highlight(const HighlightHUD& signal) {
    const auto canvas = GetComponent<Canvas>();
    canvas->SetSortingLayer(signal.ShouldHighlight ? "Highlight" : "UI");
    canvas->SetSortingOrder(signal.ShouldHighlight ? kHighlightOrder : 0);
}

}  // namespace corvane::level
