#pragma once

// The room's screens: its HUD, a task's purchase popup, the conversion of gems when cash is
// short, and the steps of its tutorial.

#include <cstdint>

namespace corvane::room {

/// Opens the purchase popup of this task.
void OpenPurchase(std::uint32_t taskId);

inline constexpr char kOpenRoomItemEvent[] = "OpenRoomItem";
inline constexpr char kNotEnoughCashEvent[] = "RoomNotEnoughCash";
inline constexpr char kLeaveRoomEvent[] = "GoToPreGame";

}  // namespace corvane::room
