/*
 * Holds the one hub and takes listeners off it by message type.
 */
#include "game/room/RoomSignals.h"

namespace corvane::room {

PlayerRoomSignalManager& PlayerRoomSignalManager::Me() {
    static PlayerRoomSignalManager hub;
    return hub;
}

void PlayerRoomSignalManager::Remove(std::type_index type, const AnyCallback& listener) {
    const auto found = listeners.find(type);
    if (found == listeners.end()) return;
    auto& list = found->second;
    const auto first = std::ranges::find(list, listener);
    // Erases one entry, so a listener that was added twice still hears each message once.
    if (first != list.end()) list.erase(first);
}

}  // namespace corvane::room
