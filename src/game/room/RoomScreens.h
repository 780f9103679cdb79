#pragma once

#include "game/core/states/StateEvent.h"

// The room's screens: its HUD, a task's purchase popup, the conversion of gems when cash is
// short, and the steps of its tutorial.

#include <cstdint>

namespace corvane::room {

/// Opens the purchase popup of this task.
void OpenPurchase(const Component& from, std::uint32_t taskId);

inline const flow::Event kOpenRoomItemEvent{"OpenRoomItem"};
/// The purchase popup that it opens.
inline const flow::State kRoomPurchaseState{"RoomPurchase"};
inline const flow::Event kNotEnoughCashEvent{"RoomNotEnoughCash"};
inline const flow::Event kLeaveRoomEvent{"GoToPreGame"};

}  // namespace corvane::room
