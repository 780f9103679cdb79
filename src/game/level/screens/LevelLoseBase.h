#pragma once

#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/ui/UI.h"

namespace corvane::engine {
class Text;
}

namespace corvane::level {

/// A page that shows what giving up would cost: the children of `itemParent` are the things at
/// stake, first those of the features (templates named `*.in-rewards-at-stake.xml`, each showing
/// itself at its Awake when it applies), then the life, the coins and the followers.
class PostGameRewardScreenController : public Component {
    COMPONENT(PostGameRewardScreenController, Component, levelScoreData, itemParent, lifeBanner,
              coinBanner, coinText, followerBanner, followerText)

public:
    /// Shows those that apply, and says whether there are any.
    bool CheckAndSpawnGenericRewards();

private:
    Ref<LevelScoreDataSO> levelScoreData;
    Ref<GameObject> itemParent;
    Ref<GameObject> lifeBanner;
    Ref<GameObject> coinBanner;
    Ref<Text> coinText;
    Ref<GameObject> followerBanner;
    Ref<Text> followerText;
};

/// A page of what the level would have brought the events that run: each is a template named
/// `*.in-events-at-stake.xml` below `itemParent`, which shows itself at its Awake when it applies.
class PostGameEventScreenController : public Component {
    COMPONENT(PostGameEventScreenController, Component, itemParent)

public:
    /// Whether any of them shows.
    bool HasEvents() const;

private:
    Ref<GameObject> itemParent;
};

/// Base of the screens that ask the player to keep playing. Each tap on `quitButton` turns to the
/// next page that has something to show; after the last, the level is given up.
class LevelLoseBase : public ui::UI {
    FIELDS_WITH_BASE(UI, Optional(boosterScreen), Optional(eventScreen), genericRewardScreen,
                     continueButton, quitButton)

protected:
    enum class LevelLoseState { BOOSTER_SCREEN, EVENT_SCREEN, GENERIC_REWARDS_SCREEN };

    void Start() override { ShowPage(LevelLoseState::BOOSTER_SCREEN); }
    void OnClick(Ref<ui::UIWidget> widget) override;
    void ShowPage(LevelLoseState page);
    void TurnPage();

    virtual void OnContinueButtonClicked() = 0;
    virtual void TriggerFinalStateLogic() = 0;

    LevelLoseState currentScreenState = LevelLoseState::BOOSTER_SCREEN;
    Ref<GameObject> boosterScreen;                   ///< the offer, on a screen that has one
    Ref<PostGameEventScreenController> eventScreen;  ///< what the running events would lose
    Ref<PostGameRewardScreenController> genericRewardScreen;
    Ref<ui::UIWidget> continueButton;
    Ref<ui::UIWidget> quitButton;
};

/// Asks before a running level is left.
class LevelQuitUI : public LevelLoseBase {
    COMPONENT(LevelQuitUI, LevelLoseBase)

    void OnContinueButtonClicked() override;
    void TriggerFinalStateLogic() override;
};

}  // namespace corvane::level
