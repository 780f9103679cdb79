#pragma once

#include "engine/Engine.h"
#include "game/core/customers/Customers.h"
#include "game/customers/patience/CustomerTimer.h"
#include "game/customers/visit/KitchenCharacterController.h"

namespace corvane::customers {

class CharacterController;
class CustomerOrderLayout;
class CustomerUI;

/// One character of the kitchen's pool, and the way to all its parts. It plays one type only.
class CustomerContainer : public Component {
    COMPONENT(CustomerContainer, Component, customer, customerTimer, customerUi,
              characterController, orderLayout, customerType, superfanType)

public:
    /// Holds it still: its walk and its figure.
    void Freeze();
    void Unfreeze();
    /// Where a booster or a tutorial aims at: the patience bar over its order.
    Ref<Transform> FoodCalloutTransform() const;

    Ref<KitchenCharacterController> customer;
    Ref<CustomerTimer> customerTimer;
    Ref<CustomerUI> customerUi;
    Ref<CharacterController> characterController;
    Ref<CustomerOrderLayout> orderLayout;
    CustomerType customerType = CustomerType::Regular;
    SuperfanType superfanType = SuperfanType::None;
};

}  // namespace corvane::customers
