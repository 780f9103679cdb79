#pragma once

#include "engine/Engine.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/level/public/LevelRandom.h"

namespace corvane::customers {

class CustomerCoinUI;

/// A place at the counter. Its own object is where the customer stands.
class CustomerSpawnDetails : public Component {
    COMPONENT(CustomerSpawnDetails, Component, initialPosition, entryDirection, exitDirection,
              customerCoinUI, dazzlerBoosterObj, superfanVfxObj)

public:
    bool isAvailable = true;
    Ref<Transform> initialPosition;  ///< off screen, where the walk starts
    CustomerDirection entryDirection = CustomerDirection::Right;
    CustomerDirection exitDirection = CustomerDirection::Left;
    Ref<CustomerCoinUI> customerCoinUI;
    Ref<GameObject> dazzlerBoosterObj;
    Ref<GameObject> superfanVfxObj;
};

/// The spots below this object, in the order in which they are filled.
class CustomerSpawnData : public Component {
    COMPONENT(CustomerSpawnData, Component)

public:
    std::vector<Ref<CustomerSpawnDetails>> Spots() const;
    bool IsSpotAvailable() const;
    /// The first free spot, or the one that a waiting tutorial script names.
    Ref<CustomerSpawnDetails> AvailableSpot() const;
    /// Any spot: a customer leaves the way that spot's customers come.
    Ref<CustomerSpawnDetails> ResetSpot() const { return level::LevelRandom().Pick(Spots()); }
};

}  // namespace corvane::customers
