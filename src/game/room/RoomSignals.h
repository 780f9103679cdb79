#pragma once

// The room's own message hub, and what its pieces tell each other on it.

#include <map>
#include <typeindex>

#include "game/core/Core.h"

namespace corvane::room {

/// Delivers a message to the listeners of its type, the last added first. A listener may add or
/// remove listeners, or send again, while it is called: a delivery keeps the list it began with.
class PlayerRoomSignalManager {
public:
    static PlayerRoomSignalManager& Me();

    template <class M>
    void AddListener(const Action<const M&>& listener) {
        listeners[typeid(M)].push_back(listener);
    }
    /// Removes the first listener equal to this one (same owner and method).
    template <class M>
    void RemoveListener(const Action<const M&>& listener) {
        Remove(typeid(M), listener);
    }
    template <class M>
    void SendSignal(const M& message) {
        const auto found = listeners.find(typeid(M));
        if (found == listeners.end()) return;
        const std::vector<AnyCallback> snapshot = found->second;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            it->CallAs<void, const M&>(message);
        }
    }

private:
    void Remove(std::type_index type, const AnyCallback& listener);

    std::map<std::type_index, std::vector<AnyCallback>> listeners;
};

/// A category was chosen: 0 is the whole room, with no pins.
struct OnNavigationMenuSelected {
    int selectedIndex = 0;
};
/// Shows a variant of a task in the room, bought or not.
struct OnItemSelectedEvent {
    std::uint32_t taskId = 0;
    std::uint32_t variantIndex = 0;
};
/// A variant was bought (`isPurchase`) or put in place.
struct OnItemPurchasedEvent {
    std::uint32_t taskId = 0;
    std::uint32_t variantIndex = 0;
    std::uint32_t previouslySelectedItemIndex = 0;
    bool isPurchase = false;
};
/// Every item goes back to the variant that the player has in place.
struct CanShowRoomItemsEvent {};

}  // namespace corvane::room
