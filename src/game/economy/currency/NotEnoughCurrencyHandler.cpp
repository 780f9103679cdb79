/*
 * Answers the shortfalls that CurrencyManager::Consume reports, by raising either the store event
 * or an event for an offer of coins, which is kept until TakeOffer collects it.
 */
#include "game/economy/currency/NotEnoughCurrencyHandler.h"

#include <algorithm>

#include "game/core/economy/EconomyEvents.h"
#include "game/core/states/StateEvent.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/monetization/CurrencyConversionData.h"

namespace corvane::economy {

namespace {

const persistence::GameModule module({.name = "NotEnoughCurrency",
                                      .forceResolve = [] { NotEnoughCurrencyHandler::Me(); }});

}  // namespace

NotEnoughCurrencyHandler::NotEnoughCurrencyHandler() {
    NotEnoughCurrencySignal::Get()->Register(
        {this, &NotEnoughCurrencyHandler::HandleNotEnoughCurrency});
}

std::uint32_t NotEnoughCurrencyHandler::GemsFor(std::uint32_t coins) {
    // 64 bits keep the sum below from overflowing when the coin count is close to the 32-bit
    // limit.
    const std::uint64_t coinsPerGem = monetization::PremiumToGrindCurrencyConversionFactor();
    // At 100 coins per gem, 101 coins cost (101 + 99) / 100 = 2 gems, and 100 coins cost 1.
    return (coins + coinsPerGem - 1) / coinsPerGem;
}

void NotEnoughCurrencyHandler::HandleNotEnoughCurrency(const std::vector<Currency>& missing) {
    const auto coins = std::ranges::find(missing, CurrencyTypes::GrindCurrency, &Currency::type);
    // Missing coins take precedence: the store is opened only when no coins are in the list.
    if (coins == missing.end()) return flow::Raise(*this, flow::FirstKnown({kOpenStoreEvent}));
    // Stored before the event is raised, so that the popup finds the offer when it is enabled.
    offer = {Gems(GemsFor(coins->count)), *coins};
    flow::Raise(*this, kNotEnoughCoinsEvent);
}

}  // namespace corvane::economy
