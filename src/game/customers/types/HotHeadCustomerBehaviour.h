#pragma once

#include "engine/Engine.h"

namespace corvane::customers {

/// The flames round a hothead, and the fire that it starts.
class HotHeadCustomerBehaviour : public Component {
    COMPONENT(HotHeadCustomerBehaviour, Component, pfHotheadBgVfx, pfBurningVfx,
              flamesDestroyAfterSeconds)

public:
    void OnCustomerEnter();
    void OnCustomerExit();
    void BurnAllDishes();

private:
    void OnEnable() override;

    Template<> pfHotheadBgVfx;
    Template<> pfBurningVfx;
    float flamesDestroyAfterSeconds = 5;
    Ref<GameObject> hotheadBgVfx;
};

}  // namespace corvane::customers
