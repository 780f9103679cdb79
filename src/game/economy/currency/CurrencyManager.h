#pragma once

#include "game/core/services/Singleton.h"
#include "game/persistence/economy/CurrencySignals.h"

namespace corvane::economy {

/// Makes and saves every change of the player's money.
class CurrencyManager : public core::Singleton<CurrencyManager> {
public:
    CurrencyManager();

    /// Gems and cash have world 0.
    static std::uint32_t Get(CurrencyTypes type, std::uint32_t worldId = 0);
    /// The coins that can be spent in the world the player is in.
    static std::uint32_t CurrentCoins();
    /// False while all worlds share the coins of world 1.
    static bool HasWorldWallets();

    /// Invokes `ConsumeCurrencySignal`, and says whether the money was taken:
    /// `Spend({.currencies = {Gems(9)}, .source = "life_purchase"})`.
    static bool Spend(CurrencyConsumer request);

private:
    void Collect(const CollectCurrencySignalData& grant);
    void Consume(const CurrencyConsumer& request);
    void AnnounceBalances();
};

}  // namespace corvane::economy
