/*
 * Leads the player through up to three pages before a level is given up: the booster offer, the
 * events, then the general losses. ShowPage and TurnPage call each other, so a page with nothing
 * to show is passed over within the same call. After the last page the derived screen's final
 * logic runs; the quit screen gives the level up there and raises the event for leaving.
 */
#include "game/level/screens/LevelLoseBase.h"

#include "engine/ui/Text.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UIWidget.h"
#include "game/economy/public/SubscriberSignals.h"
#include "game/level/public/LevelEvents.h"
#include "game/level/screens/LevelActions.h"
#include "game/persistence/economy/LifeSystem.h"

namespace corvane::level {

REGISTER(PostGameRewardScreenController);
REGISTER(PostGameEventScreenController);
REGISTER(LevelQuitUI);

namespace {

bool AnyShows(const Ref<GameObject>& parent) {
    // Asks for each child's own active flag. With no children the answer is false, which makes the
    // page count as empty.
    return std::ranges::any_of(parent->Children(),
                               [](const Ref<GameObject>& child) { return child->IsActiveSelf(); });
}

}  // namespace

bool PostGameRewardScreenController::CheckAndSpawnGenericRewards() {
    // While infinite lives run, giving up takes no life, so the banner stays hidden.
    const bool costsALife = !economy::LifeSystem::Me().IsInfiniteActive();
    const int coins = levelScoreData->GetScoreToCurrency(true);
    lifeBanner->SetActive(costsALife);
    coinBanner->SetActive(coins > 0);
    coinText->SetText(Format("-{0}", coins));
    const unsigned followers = economy::FollowersAtStake();
    followerBanner->SetActive(followers > 0);
    followerText->SetText(Format("-{0}", followers));
    // Asked last, because the banners set above are among the children it looks at.
    return AnyShows(itemParent);
}

bool PostGameEventScreenController::HasEvents() const { return AnyShows(itemParent); }

void LevelLoseBase::ShowPage(LevelLoseState page) {
    currentScreenState = page;
    // Pages are switched before the switch below questions them, because the items at stake show
    // themselves at their Awake. The booster and event pages are optional and may be null; the
    // general one must be there.
    if (boosterScreen) boosterScreen->SetActive(page == LevelLoseState::BOOSTER_SCREEN);
    if (eventScreen) eventScreen->SetActive(page == LevelLoseState::EVENT_SCREEN);
    genericRewardScreen->SetActive(page == LevelLoseState::GENERIC_REWARDS_SCREEN);
    bool hasPage = false;
    switch (page) {
        case LevelLoseState::BOOSTER_SCREEN: hasPage = bool(boosterScreen); break;
        case LevelLoseState::EVENT_SCREEN: hasPage = eventScreen && eventScreen->HasEvents(); break;
        case LevelLoseState::GENERIC_REWARDS_SCREEN:
            hasPage = genericRewardScreen->CheckAndSpawnGenericRewards();
            break;
    }
    // On a screen without a booster page and with no events, Start passes both in one call and
    // stops at the general losses. If that page is empty as well, the final logic runs without a
    // tap.
    if (!hasPage) TurnPage();
}

void LevelLoseBase::TurnPage() {
    switch (currentScreenState) {
        case LevelLoseState::BOOSTER_SCREEN: return ShowPage(LevelLoseState::EVENT_SCREEN);
        case LevelLoseState::EVENT_SCREEN: return ShowPage(LevelLoseState::GENERIC_REWARDS_SCREEN);
        case LevelLoseState::GENERIC_REWARDS_SCREEN: return TriggerFinalStateLogic();
    }
}

void LevelLoseBase::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == quitButton) TurnPage();
    if (widget == continueButton) OnContinueButtonClicked();
}

void LevelQuitUI::OnContinueButtonClicked() { flow::Close(*this); }

void LevelQuitUI::TriggerFinalStateLogic() {
    GiveUpLevel(true);
    flow::Raise(*this, kLeaveLevelEvent);
}

}  // namespace corvane::level
