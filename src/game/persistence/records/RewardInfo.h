/*
 * Pairs a reward kind with an amount. An entry left at its defaults has a count of 1 but the kind
 * None.
 */
#pragma once

#include <cstdint>

#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"

namespace corvane::persistence {

ENUM(RewardTypes, None, Life, InfiniteLife, Gems, AvatarToken, GachaToken, ClanToken, InstantCook,
     BurnProof, PriceDoubler, AutoServe, Cookie, Dazzler, SecondChance, ExtraCustomerPremium,
     ExtraTimePremium);

/// One line of a reward list.
struct RewardInfo {
    RewardTypes type = RewardTypes::None;
    std::uint32_t count = 1;
    FIELDS(type, count)
};

}  // namespace corvane::persistence
