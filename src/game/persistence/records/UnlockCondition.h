#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"

namespace corvane::persistence {

ENUM(Conditions, Reach, Complete);

/// A point in the campaign. Points compare in playing order: `playerPoint >= unlockPoint`.
struct UnlockCondition {
    /// Reads "world.restaurant.level.condition"; numbers left off the end count as zero.
    static std::optional<UnlockCondition> TryParse(std::string_view text);
    std::string ToString() const;
    auto operator<=>(const UnlockCondition&) const = default;

    std::int64_t world = 0;
    std::int64_t restaurant = 0;
    std::int64_t level = 0;
    Conditions condition = Conditions::Reach;
    FIELDS(condition, world, restaurant, level)
};

}  // namespace corvane::persistence
