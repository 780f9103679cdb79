#pragma once

#include "engine/render/Sprite.h"
#include "game/core/customers/CustomerDetails.h"

namespace corvane::customers {

/// The bubble for one number of dishes.
struct CustomerOrderPositionDetails {
    int orderCount = 0;
    float height = 0;
    std::vector<float> orderPositionCollection;  ///< the y of each slot
    FIELDS(orderCount, height, orderPositionCollection)
};

class CustomerOrderPositionData : public Asset {
    ASSET(CustomerOrderPositionData, Asset, orderPositionDetails)

public:
    /// Null if no bubble holds that many.
    const CustomerOrderPositionDetails* Find(std::size_t orderCount) const;

private:
    std::vector<CustomerOrderPositionDetails> orderPositionDetails;
};

/// Fills a bubble with dishes, and closes it up round those that are left.
class CustomerOrderLayout : public Component {
    COMPONENT(CustomerOrderLayout, Component, positionData, ordersParent, balloon, dishTemplate,
              specialCustomerIcon, patienceGlow)

public:
    /// Makes the pictures; they stay unseen until `PlayEntry`.
    void SpawnDishes(const Order& order);
    void PlayEntry();
    void RepositionDishes() { PositionDishes(false); }
    void PlayFinalExit();
    void Reset();
    /// From now on every dish shows as "anything".
    void ReplaceNormalCalloutsWithLoyalCallouts();
    void ShowSuperfanVfx(bool isShown);

private:
    void PositionDishes(bool isInitialPositioning);
    std::vector<Ref<CustomerDishUI>> Pictures() const;

    Ref<CustomerOrderPositionData> positionData;
    Ref<GameObject> ordersParent;
    Ref<Transform> balloon;
    Template<CustomerDishUI> dishTemplate;
    Ref<Sprite> specialCustomerIcon;
    Ref<GameObject> patienceGlow;
};

}  // namespace corvane::customers
