#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/reflect/Enum.h"

// What the deals tell the rest of the game.
namespace corvane::deals {

ENUM(DealTypes, None = 0, OTD = 1, LTD = 2);
/// When a deal may be offered: right after the launch, or back on the map after a level.
ENUM(DealPlacementTypes, None = 0, GameLaunch = 1, AfterLevel = 2);
ENUM(DealPlayerStatus, None = -1, Active = 0, Purchased = 1, Cancelled = 2, Expired = 3);

/// A deal is known everywhere by its number and kind together.
struct DealId {
    std::uint8_t id = 0;
    DealTypes type = DealTypes::None;
    bool operator==(const DealId&) const = default;
};

/// A limited-time deal's countdown has run out.
struct DealExpireSignal {
    DealId deal;
};

/// A limited-time deal has been shown and runs from now on.
struct DealShownSignal {};

/// A purchase of a deal has been answered; on success its reward is already credited.
struct DealPurchaseComplete {
    bool purchaseSuccess = false;
    std::string skuId;
    std::optional<DealId> deal;
};

}  // namespace corvane::deals
