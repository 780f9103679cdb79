/*
 * Passes calls on a whole customer to its parts: stopping and resuming go to both the walk and the
 * figure's animation, and the callout is taken from the customer's UI.
 */
#include "game/customers/CustomerContainer.h"

#include "game/customers/bubble/CustomerOrderLayout.h"
#include "game/customers/bubble/CustomerUI.h"
#include "game/customers/figure/CharacterController.h"

namespace corvane::customers {

REGISTER(CustomerContainer);

void CustomerContainer::Freeze() {
    customer->PauseMovement();
    characterController->PauseAnimation();
}

void CustomerContainer::Unfreeze() {
    customer->ResumeMovement();
    characterController->ResumeAnimation();
}

Ref<Transform> CustomerContainer::FoodCalloutTransform() const {
    return customerUi->FoodCalloutTransform();
}

}  // namespace corvane::customers
