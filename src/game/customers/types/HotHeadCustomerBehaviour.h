#pragma once

#include "game/customers/CustomerContainer.h"

namespace corvane::customers {

/// The flames round a hothead, which die down once it leaves, and the fire that it starts.
class HotHeadCustomerBehaviour : public Component {
    COMPONENT(HotHeadCustomerBehaviour, Component, customerContainer, pfHotheadBgVfx, pfBurningVfx,
              flamesDestroyAfterSeconds)

public:
    void OnCustomerEnter();
    void OnCustomerExit();
    void BurnAllDishes();

private:
    void Awake() override;

    Ref<CustomerContainer> customerContainer;
    Template<> pfHotheadBgVfx;
    Template<> pfBurningVfx;
    float flamesDestroyAfterSeconds = 5;
    Ref<GameObject> hotheadBgVfx;
};

}  // namespace corvane::customers
