#pragma once

#include "game/persistence/economy/Reward.h"
#include "game/persistence/records/Currency.h"

namespace corvane::economy {

/// The currency that a reward of this type pays; none for other goods.
inline std::optional<persistence::CurrencyTypes> CurrencyTypeOf(RewardType type) {
    switch (type) {
        case RewardType::PremiumCurrency: return persistence::CurrencyTypes::PremiumCurrency;
        case RewardType::GrindCurrency: return persistence::CurrencyTypes::GrindCurrency;
        case RewardType::CashCurrency: return persistence::CurrencyTypes::CashCurrency;
        default: return std::nullopt;
    }
}

}  // namespace corvane::economy
