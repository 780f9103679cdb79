/*
 * Adds and takes the player's money in the saved game data and announces the new balances. Gains
 * arrive as CollectCurrencySignalData and go to Collect; spends arrive through
 * ConsumeCurrencySignal and go to Consume, which Spend wraps for callers that need a yes or no.
 * Construction first moves the coins to the layout that the remote switch asks for and only then
 * subscribes, so Collect and Consume do not run on unmigrated balances.
 */
#include "game/economy/currency/CurrencyManager.h"

#include <algorithm>

#include "engine/support/Boundary.h"
#include "game/core/Core.h"
#include "game/economy/currency/WorldCurrencyData.h"
#include "game/economy/public/Grant.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/sync/WorldRestaurantDataSync.h"

namespace corvane::economy {

REGISTER(WorldCurrencyData);

namespace {

using persistence::gameDataRecord;

/// Every unlocked world gets the whole of the shared balance.
void SplitWallet(persistence::GameData& data) {
    // The shared balance is kept in the entry of world 1.
    const std::uint32_t coins = data.currency.Get(CurrencyTypes::GrindCurrency, false, 1);
    // Worlds that are unlocked but not on show get no wallet: with world 5 unlocked and 3 the last
    // to show, worlds 1 to 3 are filled.
    const std::uint32_t lastWorld =
        std::min(data.progress.lastUnlockedWorld,
                 persistence::WorldRestaurantDataSync::LiveOpsData()->LastWorldToShow);
    for (std::uint32_t world = 1; world <= lastWorld; ++world) {
        data.currency.Set(Coins(coins, world), true);
    }
}

/// The richest world's balance becomes the shared one.
void MergeWallets(persistence::GameData& data) {
    // Balances of 200, 750 and 100 merge into 750. They are not added up, since SplitWallet gave
    // each world the full balance and a sum would count the same coins several times.
    std::uint32_t most = 0;
    for (const Currency& entry : data.currency.currencies) {
        if (entry.type == CurrencyTypes::GrindCurrency) most = std::max(most, entry.count);
    }
    data.currency.Set(Coins(most, 1), false);
}

/// Moves the coins once for each flip of the remote switch.
void MigrateWallet() {
    persistence::GameData& data = *gameDataRecord;
    const bool perWorld = CurrencyManager::HasWorldWallets();
    // After a split the first flag is false and the second true, so later runs with the switch
    // still on reach the return below. Turning the switch off merges once and sets both flags
    // back, which makes the next split possible.
    if (perWorld && data.wasGlobalWalletEnabled && !data.isWalletSwitchTriggered) {
        SplitWallet(data);
    } else if (!perWorld && !data.wasGlobalWalletEnabled) {
        MergeWallets(data);
    } else {
        return;
    }
    data.wasGlobalWalletEnabled = !perWorld;
    data.isWalletSwitchTriggered = perWorld;
}

const persistence::GameModule module({.name = "Currency",
                                      .forceResolve = [] { CurrencyManager::Me(); }});

}  // namespace

CurrencyManager::CurrencyManager() {
    MigrateWallet();
    SignalManager::Subscribe(this, &CurrencyManager::Collect);
    SignalManager::Subscribe<persistence::DidCompleteServerToLocalSync>(
        this, &CurrencyManager::AnnounceBalances);
    ConsumeCurrencySignal::Get()->Register({this, &CurrencyManager::Consume});
}

std::uint32_t CurrencyManager::Get(CurrencyTypes type, std::uint32_t worldId) {
    return gameDataRecord->currency.Get(type, HasWorldWallets(), worldId);
}

std::uint32_t CurrencyManager::CurrentCoins() {
    return Get(CurrencyTypes::GrindCurrency, gameDataRecord->progress.currentWorld);
}

bool CurrencyManager::HasWorldWallets() {
    return persistence::DataController<WorldCurrencyData>::Data()->canShowWorldWiseCurrency;
}

bool CurrencyManager::Spend(CurrencyConsumer request) {
    // Makes sure that Consume is registered before the signal is invoked; otherwise an early spend
    // would reach nobody and be reported as not taken.
    Me();
    const auto wasTaken = MakeShared<bool>(false);
    request.Success = [wasTaken, success = request.Success] {
        *wasTaken = true;
        // The flag is set before this call, so a failure in the caller's callback does not hide
        // that the money was taken.
        success();
    };
    ConsumeCurrencySignal::Get()->Invoke(request);
    // Relies on Consume calling Success before Invoke returns. If that were deferred, a paid spend
    // would be answered with false.
    return *wasTaken;
}

void CurrencyManager::Collect(const CollectCurrencySignalData& grant) {
    const Currency balance = gameDataRecord->currency.Collect(grant.currency, HasWorldWallets());
    gameDataRecord.Save();
    CurrencyUpdatedSignal::Get()->Invoke(balance);
}

void CurrencyManager::Consume(const CurrencyConsumer& request) {
    std::vector<Currency> outcome;
    // One callback serves both results: after a success `outcome` holds the entries that changed,
    // after a failure what was missing.
    const auto keep = [&outcome](const std::vector<Currency>& entries) { outcome = entries; };
    if (!gameDataRecord->currency.Consume(request.currencies, HasWorldWallets(), keep, keep)) {
        request.Failure();
        if (request.openStoreOnFailure) NotEnoughCurrencySignal::Get()->Invoke(outcome);
        return;
    }
    // The goods and the price are saved as one: a kill costs the player both or neither.
    Run({.name = "spend", .Execute = [&] {
             // Each call has its own Guard, which keeps trouble in a listener apart from the
             // handing over of the goods.
             Guard("Currency", [&] { ConsumeCurrencySuccessfulSignal::Get()->Invoke(request); });
             Guard("Currency", [&] { request.Success(); });
             if (!request.currencies.empty()) gameDataRecord.Save();
         }});
    for (const Currency& cost : request.currencies) {
        Fire(CurrencyConsumedSignal{cost.type, cost.count});
    }
    for (const Currency& entry : outcome) {
        // The balance is read afresh because Success may have changed it since `outcome` was
        // filled, as when the goods are themselves coins.
        CurrencyUpdatedSignal::Get()->Invoke(
            {entry.type, Get(entry.type, entry.worldId), entry.worldId});
    }
}

void CurrencyManager::AnnounceBalances() {
    // Loops over a copy, since a listener that changes the wallet could otherwise invalidate the
    // iteration.
    for (const Currency& entry : std::vector(gameDataRecord->currency.currencies)) {
        CurrencyUpdatedSignal::Get()->Invoke(entry);
    }
}

std::uint32_t Balance(CurrencyTypes type, std::uint32_t worldId) {
    return CurrencyManager::Get(type, worldId);
}
std::uint32_t CurrentCoins() { return CurrencyManager::CurrentCoins(); }
bool HasWorldWallets() { return CurrencyManager::HasWorldWallets(); }
bool Spend(CurrencyConsumer request) { return CurrencyManager::Spend(std::move(request)); }
void OpenWallet() { CurrencyManager::Me(); }

}  // namespace corvane::economy
