#pragma once

#include <optional>

#include "game/core/services/Singleton.h"
#include "game/persistence/economy/CurrencySignals.h"

namespace corvane::economy {

/// An offer to buy the missing coins.
struct NotEnoughCurrencyData {
    Currency fromCurrency;
    Currency toCurrency;
};

/// Answers a shortfall: missing coins are offered for gems, and anything else opens the store.
class NotEnoughCurrencyHandler : public core::Singleton<NotEnoughCurrencyHandler> {
public:
    NotEnoughCurrencyHandler();

    /// Their price, rounded up to whole gems.
    static std::uint32_t GemsFor(std::uint32_t coins);
    /// For the conversion popup; each shortfall is handed out once.
    std::optional<NotEnoughCurrencyData> TakeOffer() { return std::exchange(offer, {}); }

private:
    void HandleNotEnoughCurrency(const std::vector<Currency>& missing);

    std::optional<NotEnoughCurrencyData> offer;
};

}  // namespace corvane::economy
