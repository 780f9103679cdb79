#include "game/customers/types/HotHeadCustomerBehaviour.h"

#include "game/core/kitchen/Food.h"

namespace corvane::customers {

REGISTER(HotHeadCustomerBehaviour);

// Its own leaving puts the flames out; another customer being served does not.
void HotHeadCustomerBehaviour::Awake() {
    customerContainer->customer->DidExitCallback.Add(this, [this](bool) { OnCustomerExit(); });
}

void HotHeadCustomerBehaviour::OnCustomerEnter() {
    Destroy(hotheadBgVfx);
    hotheadBgVfx = pfHotheadBgVfx.Instantiate(Object()->Find("customer"));
}

void HotHeadCustomerBehaviour::OnCustomerExit() {
    Destroy(hotheadBgVfx, flamesDestroyAfterSeconds);
}

void HotHeadCustomerBehaviour::BurnAllDishes() {
    kitchen::RuinAllInAppliances();
    Destroy(pfBurningVfx.Instantiate(this), flamesDestroyAfterSeconds);
}

}  // namespace corvane::customers
