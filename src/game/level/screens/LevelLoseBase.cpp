#include "game/level/screens/LevelLoseBase.h"

#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/flow/StateEvent.h"
#include "game/core/ui/UIWidget.h"
#include "game/economy/public/LifeSystem.h"
#include "game/economy/public/SubscriberSignals.h"
#include "game/level/public/LevelEvents.h"
#include "game/level/screens/LevelActions.h"
#include "game/level/states/LevelStatusReport.h"

namespace corvane::level {

REGISTER(PostGameRewardScreenController);
REGISTER(LevelQuitUI);

bool PostGameRewardScreenController::CheckAndSpawnGenericRewards() {
    const bool costsALife = !economy::LifeSystem::Me().IsInfiniteActive();
    const int coins = levelScoreData->GetScoreToCurrency(true);
    lifeBanner->SetActive(costsALife);
    coinBanner->SetActive(coins > 0);
    coinText->SetText(Format("-{0}", coins));
    const unsigned followers = economy::FollowersAtStake();
    followerBanner->SetActive(followers > 0);
    followerText->SetText(Format("-{0}", followers));
    return costsALife || coins > 0 || followers > 0;
}

void LevelLoseBase::ShowPage(LevelLoseState page) {
    currentScreenState = page;
    const bool isOffer = page == LevelLoseState::BOOSTER_SCREEN;
    if (boosterScreen) boosterScreen->SetActive(isOffer);
    genericRewardScreen->SetActive(!isOffer);
    if (isOffer ? !boosterScreen : !genericRewardScreen->CheckAndSpawnGenericRewards()) TurnPage();
}

void LevelLoseBase::TurnPage() {
    if (currentScreenState == LevelLoseState::GENERIC_REWARDS_SCREEN)
        return TriggerFinalStateLogic();
    ShowPage(LevelLoseState::GENERIC_REWARDS_SCREEN);
}

void LevelLoseBase::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == quitButton) TurnPage();
    if (widget == continueButton) OnContinueButtonClicked();
}

void LevelQuitUI::OnContinueButtonClicked() { flow::Pop(); }

void LevelQuitUI::TriggerFinalStateLogic() {
    GiveUpLevel();
    ReportLevelStatus(GameLevelStatus::Fail, true);
    Fire<analytics::TriggerZAVLevelAbandonAnalytics>();
    flow::Raise(kLeaveLevelEvent);
}

}  // namespace corvane::level
