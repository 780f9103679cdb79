/*
 * Matches a plate to a waiting customer's order and carries out the delivery. DidTryServe goes
 * through the servable customers, DishToBeServed decides whether one of their dishes fits, and the
 * first match goes to Deliver, which updates order and timer before it tells the customer and the
 * kitchen. The methods ending in FTUE play single parts of this for a tutorial, on the customer at
 * the front of the patience list.
 */
#include "game/customers/visit/DishDeliveryManager.h"

#include <algorithm>

#include "engine/support/Preferences.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/level/Levels.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/bubble/CustomerDishUI.h"
#include "game/customers/bubble/CustomerOrderLayout.h"
#include "game/customers/bubble/CustomerUI.h"
#include "game/customers/figure/CustomerAnimator.h"

namespace corvane::customers {

REGISTER(DishDeliveryManager);

namespace {

/// The share of the whole patience that each dish but the last gives back.
constexpr float kTimerIncrementOnDishDelivery = 0.33f;

bool HoldsAll(const IngredientIds& plate, const IngredientIds& wanted) {
    return std::ranges::all_of(wanted,
                               [&](const auto& id) { return std::ranges::count(plate, id) > 0; });
}

// Extra ingredients do not matter here: a plate of bun, patty and cheese still holds a dish of bun
// and patty.
bool HoldsADishOfTheLevel(const IngredientIds& plate) {
    return std::ranges::any_of(level::Levels().GetData().dishes, [&](const auto& dish) {
        return HoldsAll(plate, dish.IngredientIds());
    });
}

// Adds the price of the plate, not of the dish ordered, because the loyal rules pay by what was
// delivered. Deliver tests for a complete order right afterwards, so didServe has to be set by
// then.
void MarkServed(KitchenCharacterController& customer, OrderedDish& dish,
                const IngredientIds& plate) {
    customer.deliveredPrice += PriceOf(plate);
    ++customer.Details()->deliveryCount;
    dish.didServe = true;
}

Vec2 CalloutPosition(const CustomerContainer& container, const OrderedDish& dish) {
    return dish.dishUI ? dish.dishUI->GetTransform()->WorldPosition()
                       : container.customer->WorldPosition();
}

}  // namespace

Shared<OrderedDish> DishDeliveryManager::DishToBeServed(const CustomerDetails& customer,
                                                        const IngredientIds& plate) {
    for (const auto& dish : customer.RemainingDishes()) {
        if (customer.customerType == CustomerType::Loyal) {
            // The first remaining dish settles it for a loyal customer: if the plate holds some
            // dish of the level, it counts as this one.
            return HoldsADishOfTheLevel(plate) ? dish : nullptr;
        }
        if (customer.customerType == CustomerType::Indecisive && !dish->isAvailable) continue;
        // The sizes must agree as well, or a plate with something extra would pass for the dish.
        if (plate.size() == dish->ingredients.size() && HoldsAll(plate, dish->ingredients))
            return dish;
    }
    return nullptr;
}

void DishDeliveryManager::DidTryServe(const kitchen::DishData& offer) {
    Customers candidates = customerManager->ServableCustomersByPatience();
    const auto superfan = std::ranges::find(candidates, CustomerType::SuperFan,
                                            [](const auto& it) { return it->customerType; });
    // Brings the first superfan to the front and keeps the others in order: A, B, S, C becomes S,
    // A, B, C.
    if (superfan != candidates.end()) std::rotate(candidates.begin(), superfan, superfan + 1);

    for (const auto& container : candidates) {
        const auto dish = DishToBeServed(*container->customer->Details(), offer.ingredients);
        if (dish) return Deliver(*container, dish, offer);
    }
    // Reached only when no candidate takes the plate; otherwise Deliver reports the result.
    Fire(kitchen::UnsuccessfulServeResultSignal{offer.id});
}

void DishDeliveryManager::Deliver(CustomerContainer& container, const Shared<OrderedDish>& dish,
                                  const kitchen::DishData& offer) {
    KitchenCharacterController& customer = *container.customer;
    CustomerTimer& timer = *container.customerTimer;
    MarkServed(customer, *dish, offer.ingredients);
    if (customer.Details()->DidServeAllDishes()) {
        timer.RemoveTimer();
        Fire(LastDishServedData{timer.Progress(), &container});
    } else if (!customer.SuperFanBoosterActivated) {
        // A customer with a superfan's benefit, from mimer or beatboxer alike, gets no extra
        // patience.
        timer.IncreaseEndTime(kTimerIncrementOnDishDelivery);
    }
    customer.ServeDish(dish, flyingAnimationData->plateToCustomerFlyingTimeInSeconds,
                       offer.comboStreak);
    ReportFirstServe(container);
    Fire(kitchen::ServeResultData{offer.id, CalloutPosition(container, *dish)});
}

void DishDeliveryManager::ReportFirstServe(const CustomerContainer& container) const {
    // An empty marker turns the report off. The container's type is compared, so a mimed regular
    // counts as loyal.
    if (customerServeMarker.empty() || container.customerType != customerTypeForMarker) return;
    if (Preferences::HasKey(customerServePref)) return;
    Fire(analytics::FTUEAnalyticsSignal{customerServeMarker, {}, {}});
    // HasKey asks only whether the key exists, so this write keeps the event from being sent
    // again.
    Preferences::SetInt(customerServePref, 1);
}

Ref<CustomerContainer> DishDeliveryManager::LeastPatient() const {
    const Customers servable = customerManager->ServableCustomersByPatience();
    return servable.empty() ? nullptr : servable.front();
}

// The index counts the whole order, served dishes included. Null means no servable customer or an
// index out of range, so a caller that got a dish can use LeastPatient() without a test of its
// own.
Shared<OrderedDish> DishDeliveryManager::DishOfLeastPatient(int index) const {
    const auto container = LeastPatient();
    if (!container) return nullptr;
    const Order& order = container->customer->Details()->dishes;
    return index >= 0 && index < std::ssize(order) ? order[index] : nullptr;
}

// Does only the bookkeeping of a delivery, with the dish's own ingredients as the plate; it
// touches no timer and fires no signal.
void DishDeliveryManager::ServeDishCustomerFTUE(int index) {
    if (const auto dish = DishOfLeastPatient(index)) {
        MarkServed(*LeastPatient()->customer, *dish, dish->ingredients);
    }
}

// Gives the kitchen's side only: the dish is not marked as served, which is left to
// ServeDishCustomerFTUE.
void DishDeliveryManager::ServeDishKitchenFTUE(Ref<kitchen::FoodItem> foodItem, int index) {
    if (const auto dish = DishOfLeastPatient(index)) {
        Fire(kitchen::ServeFoodItemSuccessfullyData{foodItem,
                                                    CalloutPosition(*LeastPatient(), *dish)});
    }
}

void DishDeliveryManager::DestroyCalloutDishFTUE(int index) {
    const auto dish = DishOfLeastPatient(index);
    if (dish && dish->dishUI) dish->dishUI->Conceal(false);
}

void DishDeliveryManager::ShowTickFTUE(int index) {
    if (DishOfLeastPatient(index)) LeastPatient()->customerUi->ShowDishDeliveredTickFTUE(index);
}

void DishDeliveryManager::DisableTickFTUE(int index) {
    if (DishOfLeastPatient(index)) LeastPatient()->customerUi->DisableDishDeliveredTickFTUE(index);
}

void DishDeliveryManager::DisableSingleCalloutFTUE() {
    if (const auto container = LeastPatient()) container->orderLayout->RepositionDishes();
}

void DishDeliveryManager::DisableTotalCalloutFTUE() {
    if (const auto container = LeastPatient()) container->orderLayout->PlayFinalExit();
}

void DishDeliveryManager::ShowComboTextFTUE(int index, int streak) {
    if (DishOfLeastPatient(index)) LeastPatient()->customerUi->ShowComboTextFTUE(index, streak);
}

void DishDeliveryManager::DisableComboTextFTUE() {
    if (const auto container = LeastPatient()) container->customerUi->DisableComboTextFTUE();
}

void DishDeliveryManager::PlayHappyServedAnimationFTUE() {
    if (const auto container = LeastPatient()) {
        container->GetComponent<CustomerAnimator>()->React(CustomerAnimation::OnServingDish);
    }
}

// Sends the customer off as fully served without looking at the order.
void DishDeliveryManager::CustomerHappyExitFTUE() {
    const auto container = LeastPatient();
    if (!container) return;
    container->customerTimer->RemoveTimer();
    Fire<CustomerFullyServedSignal>();
    container->customer->Exit(true);
}

}  // namespace corvane::customers
