#pragma once

#include "game/core/kitchen/ServeSignals.h"
#include "game/customers/CustomerContainer.h"
#include "game/customers/public/TutorialCustomers.h"
#include "game/kitchen/public/FlyingAnimationData.h"

namespace corvane::customers {

class CustomerManager;

/// Decides which waiting customer takes a plate, and answers the kitchen.
class DishDeliveryManager : public Component, public ITutorialDelivery {
    COMPONENT(DishDeliveryManager, Component, customerManager, flyingAnimationData,
              customerServeMarker, customerServePref, customerTypeForMarker)

public:
    /// The dish of this customer that a plate satisfies; empty if there is none.
    static Shared<OrderedDish> DishToBeServed(const CustomerDetails& customer,
                                              const IngredientIds& plate);

    // A tutorial plays a serve step by step. Each step acts on the least patient customer, if
    // there is one, and `index` is a place in its order.
    void ServeDishCustomerFTUE(int index) override;
    void ServeDishKitchenFTUE(Ref<kitchen::FoodItem> foodItem, int index) override;
    void DestroyCalloutDishFTUE(int index) override;
    void ShowTickFTUE(int index) override;
    void DisableTickFTUE(int index) override;
    void DisableSingleCalloutFTUE() override;
    void DisableTotalCalloutFTUE() override;
    void ShowComboTextFTUE(int index, int streak) override;
    void DisableComboTextFTUE() override;
    void PlayHappyServedAnimationFTUE() override;
    void CustomerHappyExitFTUE() override;

private:
    void OnEnable() override { Subscribe(&DishDeliveryManager::DidTryServe); }
    void DidTryServe(const kitchen::DishData& offer);
    void Deliver(CustomerContainer& container, const Shared<OrderedDish>& dish,
                 const kitchen::DishData& offer);
    void ReportFirstServe(const CustomerContainer& container) const;
    Ref<CustomerContainer> LeastPatient() const;
    Shared<OrderedDish> DishOfLeastPatient(int index) const;

    Ref<CustomerManager> customerManager;
    Ref<kitchen::FlyingAnimationData> flyingAnimationData;
    // An analytics event for the first serve of one type on this device.
    std::string customerServeMarker;
    std::string customerServePref;
    CustomerType customerTypeForMarker = CustomerType::Regular;
};

}  // namespace corvane::customers
