/*
 * Prices and sells a refill of lives for gems, with the cost read from the remote settings at each
 * call.
 */
#include "game/economy/lives/LifeRefill.h"

#include "game/economy/currency/CurrencyManager.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/EconomySettings.h"

namespace corvane::economy {

std::uint32_t LivesRefillCost() {
    return persistence::DataController<persistence::LifeSystemFirebaseData>::Data()
        ->livesRefillCost;
}

bool BuyLivesRefill(bool openStoreOnFailure) {
    // The order matters: with no lives missing, `&&` stops before `Spend`, so no gems are taken.
    // The lives are added in the `Success` callback, which ties them to the payment.
    return LifeSystem::Me().CanAdd() &&
           CurrencyManager::Spend({.currencies = {Gems(LivesRefillCost())},
                                   .source = "life_purchase",
                                   .itemPurchased = Format("lives_count_{0}", LivesRefillCost()),
                                   .Success = [] { LifeSystem::Me().AddRemain(); },
                                   .openStoreOnFailure = openStoreOnFailure});
}

}  // namespace corvane::economy
