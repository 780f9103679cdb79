#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"
#include "game/persistence/records/Boosters.h"

namespace corvane::economy {

ENUM(RewardType, None = 0, PremiumCurrency = 1, GrindCurrency = 2, Avatar = 10, AvatarSkin = 11,
     Booster = 20, Life = 30, LifeInfinite = 31, Trophies = 32, Subscriber2x = 33,
     CashCurrency = 34);

/// An amount of one kind of goods.
struct Reward {
    const std::string& ID() const { return id; }
    /// The booster that a booster reward names; none for other rewards and unknown names.
    std::optional<persistence::BoosterTypes> Booster() const;
    /// The world of a coin reward; 0 means the current one.
    std::uint32_t World() const;
    /// Whether the quantity is a number of minutes.
    bool IsTimed() const;

    std::string id{};
    RewardType type = RewardType::None;
    /// A booster's name or number, a currency's world, or a skin's id.
    std::string InteralSystemID{};
    int Quantity = 0;
    FIELDS(id, engine::Named("RewardType", type), InteralSystemID, Quantity)
};

/// Rewards that are granted together, in this order.
struct RewardGroup {
    const std::string& ID() const { return id; }

    std::string id;
    std::vector<std::string> rewards;
    FIELDS(id, rewards)
};

}  // namespace corvane::economy
