#pragma once

#include <cstdint>

#include "game/persistence/economy/CurrencySignals.h"

namespace corvane::economy {

/// What the player has of a currency; gems and cash have world 0.
std::uint32_t Balance(CurrencyTypes type, std::uint32_t worldId = 0);
/// The coins that can be spent in the world the player is in.
std::uint32_t CurrentCoins();
/// False while all worlds share the coins of world 1.
bool HasWorldWallets();
/// Invokes `ConsumeCurrencySignal`, and says whether the money was taken:
/// `Spend({.currencies = {Gems(9)}, .source = "life_purchase"})`.
bool Spend(CurrencyConsumer request);
/// Has the wallet listen from now on, so that it hears of a gain before what listens after.
void OpenWallet();

}  // namespace corvane::economy
