/*
 * Reveals an order dish by dish and starts the customer's patience only when the first choice is
 * due. Init locks and hides the dishes and starts RevealDishes, which launches StartTimer and then
 * unlocks the dishes in order. Two tutorial signals can step in: one starts the patience at once
 * and stops the reveal, the other unlocks the whole order.
 */
#include "game/customers/types/IndecisiveCustomerBehaviour.h"

#include "game/core/Core.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/signals/TutorialSignals.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/bubble/CustomerDishUI.h"

namespace corvane::customers {

REGISTER(IndecisiveCustomerBehaviour);

namespace {

constexpr float kSecondsToDecide = 5;

void SettleOn(OrderedDish& dish) {
    dish.isAvailable = true;
    if (dish.dishUI && !dish.didServe) dish.dishUI->Reveal();
}

}  // namespace

void IndecisiveCustomerBehaviour::OnEnable() {
    TimedCustomerBehaviour::OnEnable();
    Subscribe<IndecisiveCustomerStopShowTimerSignal>(&IndecisiveCustomerBehaviour::OnStopShowTimer);
    Subscribe<IndecisiveCustomerShowDishSignal>(&IndecisiveCustomerBehaviour::OnShowDish);
}

void IndecisiveCustomerBehaviour::Init() {
    for (const auto& dish : Dishes()) {
        dish->isAvailable = false;
        if (dish->dishUI) dish->dishUI->Conceal(true);
    }
    specialBehaviour = StartRoutine(RevealDishes());
}

Routine IndecisiveCustomerBehaviour::RevealDishes() {
    co_await NextFrame();
    Fire(core::FTUEEventSignal{core::FTUEEventType::IndecisiveCustomerBehaviour});
    co_await Seconds(kSecondsToDecide);
    // A routine of its own, so that waiting for the boom box does not hold up the dishes.
    StartRoutine(StartTimer());
    for (std::size_t next = 0; next < Dishes().size();) {
        // While the spawn clock stands still, next does not advance and the same dish is tried
        // again 5 seconds later. Otherwise the dishes settle about 5, 10 and 15 seconds after
        // Init.
        if (isTimerActive) SettleOn(*Dishes()[next++]);
        co_await Seconds(kSecondsToDecide);
    }
}

Routine IndecisiveCustomerBehaviour::StartTimer() {
    const auto manager = GetComponentInParent<CustomerManager>();
    co_await While([&] { return manager->IsBoomBoxActive(); });
    // The whole order may have been served during the boom box wait, and then no timer must start.
    const bool isWaiting = !customerContainer->customer->Details()->DidServeAllDishes();
    if (isWaiting) customerContainer->customerTimer->InitTimer();
}

void IndecisiveCustomerBehaviour::OnStopShowTimer() {
    if (!IsAtTheCounter()) return;
    customerContainer->customerTimer->InitTimer();
    specialBehaviour.Stop();
}

void IndecisiveCustomerBehaviour::OnShowDish() {
    if (!IsAtTheCounter()) return;
    StartRoutine(StartTimer());
    for (const auto& dish : Dishes()) SettleOn(*dish);
}

}  // namespace corvane::customers
