/*
 * Holds balances as entries identified by currency type and world, and does the arithmetic on
 * them. Lookups first pass through WalletWorld, which decides whose coins are meant, so callers
 * must pass the same world-wise flag to reach the same entry. Set and Consume adjust the running
 * total together with the entry, and Collect is a Get followed by a Set. Code that writes to an
 * entry directly would leave the total behind.
 */
#include "game/persistence/records/Currency.h"

#include <algorithm>
#include <limits>

#include "engine/support/Format.h"

namespace corvane::persistence {
namespace {

constexpr std::uint32_t kSharedCoinWorld = 1;

std::uint32_t WalletWorld(const Currency& currency, bool canShowWorldWiseCurrency) {
    // With the flag off, coins of world 3 are looked up in world 1, while gems and cash keep the
    // world they came with.
    const bool isShared =
        currency.type == CurrencyTypes::GrindCurrency && !canShowWorldWiseCurrency;
    return isShared ? kSharedCoinWorld : currency.worldId;
}

auto FindEntry(auto& entries, CurrencyTypes type, std::uint32_t worldId) {
    return std::ranges::find_if(entries, [&](const Currency& entry) {
        return entry.type == type && entry.worldId == worldId;
    });
}

/// The entry that holds this currency; a missing one is added, empty.
Currency& EntryOf(std::vector<Currency>& entries, const Currency& currency, bool isWorldWise) {
    const std::uint32_t worldId = WalletWorld(currency, isWorldWise);
    const auto found = FindEntry(entries, currency.type, worldId);
    // The reference holds until the list next grows, as adding an entry can move the others.
    return found != entries.end() ? *found
                                  : entries.emplace_back(Currency{currency.type, 0, worldId});
}

std::uint32_t SaturatingSum(std::uint32_t a, std::uint32_t b) {
    // Adds no more than the room left below the maximum, so a sum that would overflow stops at the
    // maximum instead of wrapping round to a small balance.
    return a + std::min(b, std::numeric_limits<std::uint32_t>::max() - a);
}

}  // namespace

std::string GetAnalyticsString(CurrencyTypes currency) {
    switch (currency) {
        case CurrencyTypes::PremiumCurrency: return "gems";
        case CurrencyTypes::GrindCurrency: return "coins";
        case CurrencyTypes::CashCurrency: return "cash";
    }
    return engine::EnumName(currency);
}

std::uint32_t CurrencyInfos::Get(CurrencyTypes type, bool canShowWorldWiseCurrency,
                                 std::uint32_t worldId) const {
    const auto found =
        FindEntry(currencies, type, WalletWorld({type, 0, worldId}, canShowWorldWiseCurrency));
    return found == currencies.end() ? 0 : found->count;
}

Currency CurrencyInfos::Set(Currency currency, bool canShowWorldWiseCurrency) {
    Currency& entry = EntryOf(currencies, currency, canShowWorldWiseCurrency);
    // Needs the old count, so it comes before the assignment. The 64-bit signed type lets the
    // change be negative: going from 80 to 50 adds -30.
    total += std::int64_t{currency.count} - entry.count;
    entry.count = currency.count;
    return entry;
}

Currency CurrencyInfos::Collect(Currency currency, bool canShowWorldWiseCurrency) {
    const auto held = Get(currency.type, canShowWorldWiseCurrency, currency.worldId);
    currency.count = SaturatingSum(held, currency.count);
    return Set(currency, canShowWorldWiseCurrency);
}

bool CurrencyInfos::Consume(const std::vector<Currency>& cost, bool canShowWorldWiseCurrency,
                            const Outcome& success, const Outcome& failure) {
    // Two lines of a cost can draw on one wallet, so they are added up first.
    std::vector<Currency> due;
    for (const Currency& line : cost) {
        // With shared coins, lines of 30 for world 2 and 50 for world 3 become one sum of 80 in
        // world 1. Checked one by one, a wallet of 60 would pass both.
        Currency& sum = EntryOf(due, line, canShowWorldWiseCurrency);
        sum.count = SaturatingSum(sum.count, line.count);
    }

    std::vector<Currency> shortfalls;
    for (const Currency& sum : due) {
        // A currency not held before gets an empty entry here, even when the purchase then fails.
        const auto held = EntryOf(currencies, sum, canShowWorldWiseCurrency).count;
        if (held < sum.count) shortfalls.push_back({sum.type, sum.count - held, sum.worldId});
    }
    if (!shortfalls.empty()) {
        failure(shortfalls);
        return false;
    }

    for (const Currency& sum : due) {
        // Can't go below zero: each wallet occurs once in the sums, and the check above found
        // enough in it.
        EntryOf(currencies, sum, canShowWorldWiseCurrency).count -= sum.count;
        total -= sum.count;
    }
    std::vector<Currency> balances;
    for (const Currency& line : cost) {
        // One balance per cost line, in the order of the cost, so two lines on one wallet report
        // the same final balance twice.
        balances.push_back(EntryOf(currencies, line, canShowWorldWiseCurrency));
    }
    success(balances);
    return true;
}

std::string CurrencyInfos::GetGrindCurrencyStringForAnalytics() const {
    std::string text;
    for (const Currency& entry : currencies) {
        if (entry.type != CurrencyTypes::GrindCurrency || entry.worldId == 0) continue;
        // Gives "w1_120/w2_30" for two worlds; with no coin entry to list, the result is "w1_0".
        text += engine::Format("{0}w{1}_{2}", text.empty() ? "" : "/", entry.worldId, entry.count);
    }
    return text.empty() ? "w1_0" : text;
}

}  // namespace corvane::persistence
