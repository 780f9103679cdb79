#pragma once

#include "game/core/customers/CustomerDetails.h"
#include "game/customers/figure/CustomerAnimationData.h"

namespace corvane::customers {

class CharacterController;
class CustomerTimer;
class KitchenCharacterController;

/// Shows a customer's visit and moods on its figure.
class CustomerAnimator : public Component {
    COMPONENT(CustomerAnimator, Component, characterController, animationData, customer,
              customerTimer)

public:
    /// Plays it once, and then goes back to waiting.
    void React(CustomerAnimation animation);
    /// Cheers under the superfan's lights.
    void Dance();
    /// Plays it once, and then walks out happy.
    void TakeLeave(CustomerAnimation animation, Action<> onWalkOut = {});

private:
    void Awake() override;
    void Check(ContentReport& report) override;
    void OnInitialised();
    void OnReachedOrderPosition();
    void OnServed(const OrderedDish& dish, bool isFinalDish, int comboStreak);
    void OnExit(bool isHappyExit);
    void OnAnimationEnded(const std::string& name);
    void ShowMood(CustomerEmotion emotion);
    void Walk(CustomerAnimation face);
    void ShowLights(bool isShown);

    Ref<CharacterController> characterController;
    Ref<CustomerAnimationData> animationData;
    Ref<KitchenCharacterController> customer;
    Ref<CustomerTimer> customerTimer;
    bool didStartExit = false;
    std::string farewell;  ///< the animation at whose end it walks out
    Action<> afterFarewell;
};

}  // namespace corvane::customers
