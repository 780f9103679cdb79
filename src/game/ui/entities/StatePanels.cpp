// The panels that add something to `BaseState`.

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "game/core/upgrades/Upgrades.h"
#include "game/ui/entities/BaseState.h"

namespace corvane::ui {

/// Opens on its upgrade advice.
class LevelFailState : public BaseState {
    COMPONENT(LevelFailState, BaseState)

    void OnEnable() override {
        if (animator) animator->SetTrigger("IntroNupgrade");
    }
};
REGISTER(LevelFailState);

/// Lets time run again however it is left.
class PauseState : public BaseState {
    COMPONENT(PauseState, BaseState)

    void OnEnable() override {
        if (animator) animator->Play("PauseMenuAnimation");
    }
    void OnDisable() override { Clock::SetTimeScale(1); }
};
REGISTER(PauseState);

/// Stops time a while after the clip event "PauseGameTimeWithDelay".
class PostGameBoosterState : public BaseState {
    COMPONENT(PostGameBoosterState, BaseState)

    static constexpr float kSecondsUntilPause = 3;

    void Awake() override {
        BaseState::Awake();
        if (animator)
            animator->On("PauseGameTimeWithDelay",
                         {this, &PostGameBoosterState::PauseGameTimeWithDelay});
    }
    void PauseGameTimeWithDelay() {
        AfterRealSeconds(kSecondsUntilPause, [] { Clock::SetTimeScale(0); });
    }
};
REGISTER(PostGameBoosterState);

/// Refuses to open with nothing left to upgrade.
class UpgradeState : public BaseState {
    COMPONENT(UpgradeState, BaseState)

    bool CanGoToState(bool forceGo) const override {
        return forceGo || upgrades::IsAnyUpgradeLeft();
    }
};
REGISTER(UpgradeState);

/// Outlives scene changes.
class LoadingState : public BaseState {
    COMPONENT(LoadingState, BaseState)

    void Awake() override {
        BaseState::Awake();
        DontDestroyOnLoad(Object());
    }
};
REGISTER(LoadingState);

}  // namespace corvane::ui
