#pragma once

#include <optional>
#include <utility>

#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/ui/UI.h"

namespace corvane::engine {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace corvane::engine

namespace corvane::level {

class GoalIconSO;

/// Lifts the HUD above a popup, or lets it down again.
struct HighlightHUD {
    bool ShouldHighlight = false;
};

/// What lies over the kitchen while a level runs: goal, clock or customers, combo and pause.
class InGameHud : public ui::UI {
    COMPONENT(InGameHud, UI, levelScoreDataSO, goalIconSO, mainHudWidget, btnPause, mainGoalIcon,
              goalBar, txtMainGoalCount, mainGoalAnimator, customerImg, txtTimerCustomerCount,
              timerImg, txtTimer, countDownTime)

public:
    void InitializeHud();

private:
    void OnEnable() override;
    void Update() override;
    void OnClick(Ref<ui::UIWidget> widget) override;
    void OnApplicationFocus(bool hasFocus) override;
    void Highlight(const HighlightHUD& signal);
    void ShowTime(float seconds);
    void ShowGoal(const LevelMainGoalResultData& goal);

    Ref<LevelScoreDataSO> levelScoreDataSO;
    Ref<GoalIconSO> goalIconSO;
    Ref<Animator> mainHudWidget;
    Ref<ui::UIWidget> btnPause;
    Ref<Image> mainGoalIcon;
    Ref<Slider> goalBar;
    Ref<Text> txtMainGoalCount;
    Ref<Animator> mainGoalAnimator;
    Ref<GameObject> customerImg;
    Ref<Text> txtTimerCustomerCount;
    Ref<Animator> timerImg;
    Ref<Text> txtTimer;
    float countDownTime = 10;
    /// The numbers that the texts show: most frames change none of them, and then nothing is
    /// formatted.
    struct Shown {
        std::optional<int> wholeSeconds;
        std::optional<std::pair<int, int>> customers;
        std::optional<std::pair<float, float>> goal;
    };

    Shown shown;
    float shownProgress = 0;
    bool goalReachedAnimationTriggered = false;
};

}  // namespace corvane::level
