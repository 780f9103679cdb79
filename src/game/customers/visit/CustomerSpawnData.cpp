/*
 * Picks a place at the counter among the CustomerSpawnDetails below this object: the first free
 * one, unless a tutorial script is pending.
 */
#include "game/customers/visit/CustomerSpawnData.h"

#include <algorithm>

#include "game/customers/bubble/CustomerCoinUI.h"
#include "game/customers/plan/CustomerFTUEManager.h"

namespace corvane::customers {

REGISTER(CustomerSpawnDetails);
REGISTER(CustomerSpawnData);

std::vector<Ref<CustomerSpawnDetails>> CustomerSpawnData::Spots() const {
    return GetComponentsInChildren<CustomerSpawnDetails>(true);
}

bool CustomerSpawnData::IsSpotAvailable() const {
    return std::ranges::any_of(Spots(), [](const auto& spot) { return spot->isAvailable; });
}

Ref<CustomerSpawnDetails> CustomerSpawnData::AvailableSpot() const {
    auto spots = Spots();
    const auto tutorial = CustomerFTUEManager::Instance();
    if (tutorial && tutorial->Pending()) {
        // The slot counts only spots with the script's exit direction, free or not: with exits
        // Left, Right, Left, a script for Left and slot 1 gets the third spot. A slot past the end
        // makes at() throw.
        const CustomerFTUEProperties& script = *tutorial->Pending();
        std::erase_if(spots,
                      [&](auto spot) { return spot->exitDirection != script.customerDirection; });
        return spots.at(script.slot);
    }
    std::erase_if(spots, [](auto spot) { return !spot->isAvailable; });
    return spots.empty() ? nullptr : spots.front();
}

}  // namespace corvane::customers
