/*
 * Interprets a reward's `InteralSystemID` according to what the caller asks for.
 */
#include "game/persistence/economy/Reward.h"

#include <algorithm>

#include "engine/support/Strings.h"

namespace corvane::economy {

using persistence::BoosterTypes;

std::optional<BoosterTypes> Reward::Booster() const {
    if (type != RewardType::Booster) return std::nullopt;
    const auto booster = engine::ParseEnum<BoosterTypes>(InteralSystemID);
    // Values that parse but are not among the enum's listed ones are dropped too.
    if (!booster || !std::ranges::count(engine::EnumValues<BoosterTypes>(), *booster)) return {};
    return booster;
}

std::uint32_t Reward::World() const {
    return std::max(0, engine::ParseInt(InteralSystemID).value_or(0));
}

bool Reward::IsTimed() const {
    // An empty optional compares less than any value, so rewards without a booster fail the last
    // test.
    return type == RewardType::LifeInfinite || type == RewardType::Subscriber2x ||
           Booster() >= BoosterTypes::InfiniteInstantCook;
}

}  // namespace corvane::economy
