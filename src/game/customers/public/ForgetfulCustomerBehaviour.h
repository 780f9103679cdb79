#pragma once

#include "game/customers/public/TimedCustomerBehaviour.h"

namespace corvane::customers {

/// Forgets its whole order now and then, and remembers it dish by dish.
class ForgetfulCustomerBehaviour : public TimedCustomerBehaviour {
    COMPONENT(ForgetfulCustomerBehaviour, TimedCustomerBehaviour, specialBehaviourFrequency)

public:
    void Init();

    void StopRoutineFTUE() { isHeld = true; }
    void ResumeRoutineFTUE() { isHeld = false; }
    void HideAllOrdersFTUE();
    void ShowAllOrdersFTUE();

private:
    void OnEnable() override;
    Routine Forget();
    Routine Ponder();
    void OnServed();

    float specialBehaviourFrequency = 5;  ///< seconds between two steps
    bool isHeld = false;
};

}  // namespace corvane::customers
