#pragma once

#include "game/core/Core.h"
#include "game/core/customers/CustomerDetails.h"

namespace corvane::kitchen {
class FoodItem;
}

namespace corvane::customers {

struct CustomerFTUEDish {
    IngredientIds ingredientIds;
    FIELDS(ingredientIds)
};

/// The script of a tutorial's customer.
struct CustomerFTUEProperties {
    std::vector<CustomerFTUEDish> dishes;
    CustomerDirection customerDirection = CustomerDirection::Left;
    int slot = 0;  ///< among the spots with that exit direction
    CustomerType customerType = CustomerType::Regular;
    FIELDS(dishes, customerDirection, slot, customerType)
};

/// The kitchen's waiter, as a tutorial plays a serve step by step: found with
/// `FindObjectOfType<ITutorialDelivery>()`. Each step acts on the least patient customer, if there
/// is one, and `index` is a place in its order.
class ITutorialDelivery {
public:
    virtual ~ITutorialDelivery() = default;

    virtual void ServeDishCustomerFTUE(int index) = 0;
    virtual void ServeDishKitchenFTUE(Ref<kitchen::FoodItem> foodItem, int index) = 0;
    virtual void DestroyCalloutDishFTUE(int index) = 0;
    virtual void ShowTickFTUE(int index) = 0;
    virtual void DisableTickFTUE(int index) = 0;
    virtual void DisableSingleCalloutFTUE() = 0;
    virtual void DisableTotalCalloutFTUE() = 0;
    virtual void ShowComboTextFTUE(int index, int streak) = 0;
    virtual void DisableComboTextFTUE() = 0;
    virtual void PlayHappyServedAnimationFTUE() = 0;
    virtual void CustomerHappyExitFTUE() = 0;
};

/// A customer who forgets its order now and then, as a tutorial takes its memory over: found with
/// `FindObjectsOfType<ITutorialForgetful>()`.
class ITutorialForgetful {
public:
    virtual ~ITutorialForgetful() = default;

    virtual void StopRoutineFTUE() = 0;
    virtual void ResumeRoutineFTUE() = 0;
    virtual void HideAllOrdersFTUE() = 0;
    virtual void ShowAllOrdersFTUE() = 0;
};

/// The next customer plays this script; nothing outside a level.
void SpawnTutorialCustomer(const CustomerFTUEProperties& properties);

}  // namespace corvane::customers
