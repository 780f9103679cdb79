/*
 * Raises the currency counters for a claim and sends one flight to each rewarded currency's
 * counter. StartTrail does this and sets two timers, one to announce the update and one to hide
 * the counters. OnDisable cancels both timers and hides the counters at once.
 */
#include "game/events/merge/screens/MenuHud.h"

#include "engine/ui/Canvas.h"
#include "game/economy/public/CurrencySignals.h"
#include "game/economy/public/RewardCatalogue.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/RewardLooks.h"

namespace corvane::merge {

REGISTER(MergeEventMenuHudHandler);

void MergeEventMenuHudHandler::StartTrail(const std::string& rewardId, Ref<GameObject> from) {
    std::vector<economy::Reward> flying;
    for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
        if (economy::CurrencyTypeOf(reward.type)) flying.push_back(reward);
    }
    // Rewards that are not currencies were left out above, so a group without coins or gems never
    // raises the counters.
    if (flying.empty() || !from) return;
    // Its counters read the balance as they come up; the grant that follows waits for the count.
    hudHolder->SetActive(true);
    const auto canvas = GetComponentInParent<Canvas>();
    for (const economy::Reward& reward : flying) {
        const auto counter =
            Fire(economy::CurrencyCounterQuery{*economy::CurrencyTypeOf(reward.type)}).icon;
        if (!counter) continue;
        const auto flight = trail.Instantiate(canvas ? canvas->Object() : Object());
        flight->GetTransform()->SetWorldPosition(from->GetTransform()->WorldPosition());
        flight->SetSprite(economy::RewardPieceIcon(reward));
        flight->SetActive(true);
        flight->FlyTo(counter);
    }
    // A second claim during a flight restarts both timers, so the first claim's hide cannot cut
    // the later one short. With the default trailDuration of 1.25, the update fires after 0.75 and
    // the counters hide after 2.25.
    countIn.Stop();
    countIn = After(trailDuration * 0.6f, {this, [] { Fire<economy::UpdateAfterAction>(); }});
    hide.Stop();
    hide = After(trailDuration + 1, {this, [this] { hudHolder->SetActive(false); }});
}

void MergeEventMenuHudHandler::OnDisable() {
    countIn.Stop();
    hide.Stop();
    hudHolder->SetActive(false);
}

}  // namespace corvane::merge
