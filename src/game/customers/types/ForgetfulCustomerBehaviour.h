#pragma once

#include "game/customers/public/TutorialCustomers.h"
#include "game/customers/types/TimedCustomerBehaviour.h"

namespace corvane::customers {

/// Forgets its whole order now and then, and remembers it dish by dish.
class ForgetfulCustomerBehaviour : public TimedCustomerBehaviour, public ITutorialForgetful {
    COMPONENT(ForgetfulCustomerBehaviour, TimedCustomerBehaviour, specialBehaviourFrequency)

public:
    void Init();

    void StopRoutineFTUE() override { isHeld = true; }
    void ResumeRoutineFTUE() override { isHeld = false; }
    void HideAllOrdersFTUE() override;
    void ShowAllOrdersFTUE() override;

private:
    void OnEnable() override;
    Routine Forget();
    Routine Ponder();
    void OnServed();

    float specialBehaviourFrequency = 5;  ///< seconds between two steps
    bool isHeld = false;
};

}  // namespace corvane::customers
