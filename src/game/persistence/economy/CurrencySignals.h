#pragma once

#include <string>
#include <vector>

#include "game/core/signals/Channel.h"
#include "game/persistence/records/Currency.h"

namespace corvane::economy {

using persistence::Currency;
using persistence::CurrencyTypes;

inline Currency Gems(std::uint32_t count) { return {CurrencyTypes::PremiumCurrency, count, 0}; }
inline Currency Cash(std::uint32_t count) { return {CurrencyTypes::CashCurrency, count, 0}; }
inline Currency Coins(std::uint32_t count, std::uint32_t world) {
    return {CurrencyTypes::GrindCurrency, count, world};
}

/// A grant, on the bus: `Fire(CollectCurrencySignalData{Gems(5), "rewarded"})`. It is in the
/// wallet and saved when `Fire` returns. All but the currency is for analytics.
struct CollectCurrencySignalData {
    Currency currency;
    std::string source{};
    std::string skuId{};
    float cost = 0;
    std::string adPlacement{};
    std::string achievement_id{};
    std::string reward_id{};
    bool canSendDefaultValues = false;
};

/// The counter on screen that a gain of this currency flies to, if one shows: its icon.
struct CurrencyCounterQuery {
    CurrencyTypes type = CurrencyTypes::PremiumCurrency;
    engine::Ref<engine::GameObject> icon;
};

/// A request to spend, all or nothing; see `CurrencyManager::Spend`.
struct CurrencyConsumer {
    std::vector<Currency> currencies;
    std::string source{};
    std::string itemPurchased{};
    std::string itemMeta{};
    int quantity = 1;
    engine::Action<> Success{};
    engine::Action<> Failure{};
    /// A shortfall opens the coin conversion or the store.
    bool openStoreOnFailure = true;
    bool canSendAnalytics = true;
};

/// On the bus, once per currency of a spend.
struct CurrencyConsumedSignal {
    CurrencyTypes currencyType{};
    std::uint32_t consumedCount = 0;
};

/// On the bus when a reward's animation has ended: counters that waited may show the new balance.
struct UpdateAfterAction {};

/// Carries every request to spend; the currency manager answers before `Invoke` returns.
CHANNEL(ConsumeCurrencySignal, CurrencyConsumer);
CHANNEL(ConsumeCurrencySuccessfulSignal, CurrencyConsumer);
/// The new balance of a wallet entry that changed.
CHANNEL(CurrencyUpdatedSignal, Currency);
/// The amounts that a spend was short of.
CHANNEL(NotEnoughCurrencySignal, std::vector<Currency>);

}  // namespace corvane::economy
