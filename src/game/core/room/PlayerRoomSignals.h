#pragma once

// What the player room tells the rest of the game.

namespace corvane::room {

/// On the bus after every item that the player buys in the room.
struct PlayerRoomItemPurchasedSignal {};

}  // namespace corvane::room
