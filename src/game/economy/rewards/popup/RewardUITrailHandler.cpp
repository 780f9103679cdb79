/*
 * Shows a reward's counter on the screen's edge and sends a picture of the reward flying to it.
 */
#include "game/economy/rewards/popup/RewardUITrailHandler.h"

#include "game/economy/public/RewardCurrency.h"
#include "game/persistence/economy/RewardLooks.h"

namespace corvane::economy {

REGISTER(RewardUITrailHandler);

void RewardUITrailHandler::InitialiseTrail(const Reward& reward) {
    // Asks contains first, as operator[] on a std::map would add an empty entry for an unknown
    // type.
    if (hudPanels.contains(reward.type)) hudPanels[reward.type]->SetActive(true);
}

void RewardUITrailHandler::EnableTrail(const Reward& reward, AnyObject from) {
    const Ref<GameObject> panel =
        hudPanels.contains(reward.type) ? hudPanels[reward.type] : playButton;
    panel->SetActive(true);
    const auto trail =
        (CurrencyTypeOf(reward.type) ? currencyTrail : boosterTrail).Instantiate(this);
    // Placed before FlyTo, so the flight starts at from.
    trail->GetTransform()->SetWorldPosition(from.Get()->GetTransform()->WorldPosition());
    trail->SetSprite(RewardPieceIcon(reward));
    trail->FlyTo(panel->Find("icon"));
}

}  // namespace corvane::economy
