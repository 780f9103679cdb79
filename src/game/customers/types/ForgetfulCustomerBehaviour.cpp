/*
 * Hides and brings back a customer's unserved dishes in an endless routine that Init starts and
 * each served dish restarts. The tutorial overrides hold that routine, or hide and show the dishes
 * directly. The base class ends it when the customer leaves.
 */
#include "game/customers/types/ForgetfulCustomerBehaviour.h"

#include "game/customers/bubble/CustomerDishUI.h"

namespace corvane::customers {

REGISTER(ForgetfulCustomerBehaviour);

namespace {

void Remember(const OrderedDish& dish) {
    if (dish.dishUI && !dish.didServe) dish.dishUI->Reveal();
}

}  // namespace

void ForgetfulCustomerBehaviour::OnEnable() {
    TimedCustomerBehaviour::OnEnable();
    customerContainer->customer->DidServeCallback.Add(this, &ForgetfulCustomerBehaviour::OnServed);
}

void ForgetfulCustomerBehaviour::Init() {
    // Without this, a restart after a served dish would leave two Forget loops running side by
    // side.
    StopAllRoutines();
    StartRoutine(Forget());
}

// What is still forgotten stays so until the new round brings it back.
void ForgetfulCustomerBehaviour::OnServed() { Init(); }

// With two dishes and steps of 5 seconds, the order vanishes at 5, the dishes return at 10 and 15,
// and the next round hides them at 25.
Routine ForgetfulCustomerBehaviour::Forget() {
    for (;;) {
        co_await Ponder();
        HideAllOrdersFTUE();
        co_await Ponder();
        for (std::size_t i = 0; i < Dishes().size(); ++i) {
            Remember(*Dishes()[i]);
            co_await Ponder();
        }
    }
}

// The seconds run on during a hold; only the step after them is put off.
Routine ForgetfulCustomerBehaviour::Ponder() {
    co_await Seconds(specialBehaviourFrequency);
    co_await Until([this] { return isTimerActive && !isHeld; });
}

void ForgetfulCustomerBehaviour::HideAllOrdersFTUE() {
    if (!IsAtTheCounter()) return;
    for (const auto& dish : Dishes()) {
        if (dish->dishUI && !dish->didServe) dish->dishUI->Conceal(true);
    }
}

void ForgetfulCustomerBehaviour::ShowAllOrdersFTUE() {
    if (!IsAtTheCounter()) return;
    for (const auto& dish : Dishes()) Remember(*dish);
}

}  // namespace corvane::customers
