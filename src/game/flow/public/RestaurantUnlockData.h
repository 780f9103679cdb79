#pragma once

#include <cstdint>

#include "game/core/Core.h"

namespace corvane::flow {

/// The restaurant whose completion has just unlocked the next one; both ids are 0 when no
/// celebration is pending.
struct RestaurantUnlockData : Singleton<RestaurantUnlockData> {
    void SetData(std::uint32_t worldId, std::uint32_t restaurantId) {
        WorldId = worldId;
        RestaurantId = restaurantId;
    }
    void Clear() { SetData(0, 0); }
    bool IsRestaurantUnlocked() const { return WorldId != 0 && RestaurantId != 0; }

    std::uint32_t WorldId = 0;
    std::uint32_t RestaurantId = 0;
};

}  // namespace corvane::flow
