/*
 * Fills in the icons and amounts of a customer's payment and plays "Paid" on them, whose callback
 * hides the coins again. That callback also sends an effect to the HUD if coins are the level's
 * main goal.
 */
#include "game/customers/bubble/CustomerCoinUI.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/level/Levels.h"
#include "game/customers/bubble/CustomerVfxBaseUi.h"
#include "game/persistence/economy/WorldCurrencyIcons.h"

namespace corvane::customers {

REGISTER(CustomerCoinUI);

void CustomerCoinUI::OnCustomerExit(int coinVal, int tipVal) {
    // Without coins nothing shows, whatever tipVal is.
    if (coinVal < 1) return;
    const auto art = economy::WorldCurrencyIcons::Of();
    stackIcon->SetSprite(art.stackSprite);
    tipIcon->SetSprite(art.tipSprite);
    coinText->SetText(Format("+{0}", coinVal));
    tipText->SetText(Format("+{0}", tipVal));
    // For 12 coins and no tip the texts become "+12" and "+0", but the second stays hidden.
    tipObj->SetActive(tipVal > 0);
    coinObj->SetActive(true);
    coinObj->Play("Paid", {this, &CustomerCoinUI::InstantiateVfx});
}

void CustomerCoinUI::InstantiateVfx() {
    coinObj->SetActive(false);
    if (level::Levels().GetMainGoalType() != level::MainGoalType::Coins) return;
    CustomerVfxBaseUi::FlyToGoal(coinVfxCallout, GetTransform()->WorldPosition());
}

}  // namespace corvane::customers
