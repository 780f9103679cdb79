#include "game/customers/public/CustomerContainer.h"

#include "game/customers/bubble/CustomerOrderLayout.h"
#include "game/customers/figure/CharacterController.h"
#include "game/customers/public/CustomerUI.h"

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

}  // namespace corvane::customers
