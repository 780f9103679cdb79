#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Callback.h"

namespace corvane::persistence {

/// Gems, coins and cash.
ENUM(CurrencyTypes, PremiumCurrency, GrindCurrency, CashCurrency);

std::string GetAnalyticsString(CurrencyTypes currency);

/// An amount of one currency in one world.
struct Currency {
    CurrencyTypes type = CurrencyTypes::PremiumCurrency;
    std::uint32_t count = 0;
    std::uint32_t worldId = 0;
    FIELDS(type, count, worldId)

    bool operator==(const Currency&) const = default;
};

/// The wallet. While `canShowWorldWiseCurrency` is off, all coins are those of world 1.
struct CurrencyInfos {
    using Outcome = engine::Action<const std::vector<Currency>&>;

    std::uint32_t Get(CurrencyTypes type, bool canShowWorldWiseCurrency,
                      std::uint32_t worldId) const;
    /// These two give the new balance.
    Currency Set(Currency currency, bool canShowWorldWiseCurrency);
    Currency Collect(Currency currency, bool canShowWorldWiseCurrency);
    /// Spends all or nothing. `success` gets the new balances, `failure` what is missing.
    bool Consume(const std::vector<Currency>& cost, bool canShowWorldWiseCurrency,
                 const Outcome& success = {}, const Outcome& failure = {});
    std::string GetGrindCurrencyStringForAnalytics() const;

    std::vector<Currency> currencies;
    std::int64_t total = 0;
    FIELDS(currencies, total)
};

}  // namespace corvane::persistence
