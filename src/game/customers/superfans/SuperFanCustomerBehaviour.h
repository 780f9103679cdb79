#pragma once

#include "game/customers/CustomerContainer.h"

namespace corvane::customers {

/// A superfan's last dish: it performs, pays, helps the others and then walks out.
class SuperFanCustomerBehaviour : public Component {
    COMPONENT(SuperFanCustomerBehaviour, Component, customerContainer, superfanVfx)

    void Awake() override;
    void OnDishServed(const OrderedDish& dish, bool isFinalDish, int comboStreak);
    void Entertain(CustomerContainer& other) const;
    void SuperfanHappyExit();

    Ref<CustomerContainer> customerContainer;
    Ref<GameObject> superfanVfx;
};

}  // namespace corvane::customers
