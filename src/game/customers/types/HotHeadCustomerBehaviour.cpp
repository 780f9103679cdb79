#include "game/customers/types/HotHeadCustomerBehaviour.h"

#include "game/kitchen/public/ApplianceProvider.h"
#include "game/kitchen/public/PreparableEntity.h"
#include "game/kitchen/public/PreparationAppliance.h"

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
    for (const auto& provider : FindObjectsOfType<kitchen::ApplianceProvider>()) {
        for (const auto& appliance :
             provider->GetAppliancesHavingComponent<kitchen::PreparationAppliance>()) {
            for (const auto& item : appliance->PreparableEntities()) item->RuinFoodItem();
        }
    }
    Destroy(pfBurningVfx.Instantiate(this), flamesDestroyAfterSeconds);
}

}  // namespace corvane::customers
