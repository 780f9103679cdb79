#pragma once

#include "game/core/customers/CustomerDetails.h"

namespace corvane::customers {

class CustomerEmotionChangeData;
class CustomerSchedular;
class KitchenCharacterController;
struct CustomerTimerInfo;

/// One customer's patience and the mood that follows from it. Whatever needs a timer does nothing
/// while there is none.
class CustomerTimer : public Component {
    COMPONENT(CustomerTimer, Component, characterController, emotionChangeData)

public:
    /// From 1, all the patience in the world, down to 0.
    float Progress() const { return progress; }
    CustomerEmotion CurrentEmotion() const { return currentEmotion; }
    bool HasTimer() const { return static_cast<bool>(timer); }

    void InitTimer();
    void RemoveTimer();
    /// Fills the patience up and cheers the customer up.
    void ResetTimer();
    void SetProgress(float value);
    void IncreaseEndTime(float share);
    void PauseTimer();
    void ResumeTimer();
    /// With 0, it goes on with the delay that it had.
    void ResumeTimerAfterSeconds(float seconds);

    int TipAmount(int price) const;
    bool ShouldGiveLike() const { return IsPleasedIn(level::MainGoalType::Likes); }
    bool IsDishLevelType() const { return IsPleasedIn(level::MainGoalType::Dishes); }

    /// Raised whenever the mood is set, even to what it was.
    Event<CustomerEmotion> DidChangeEmotionCallback;
    Event<float> OnCustomerTimerUpdate;

private:
    void Awake() override;
    void Update() override;
    void SaveTimerValues(const CustomerDetails& details);
    void PreTimerUpdate(float value);
    void UpdateEmotion(const OrderedDish& dish, bool isFinalDish, int comboStreak);
    void DidEndTimer();
    void SetEmotion(CustomerEmotion emotion);
    bool IsPleasedIn(level::MainGoalType goal) const;

    Ref<KitchenCharacterController> characterController;
    Ref<CustomerEmotionChangeData> emotionChangeData;
    Ref<CustomerSchedular> customerSchedular;
    Shared<CustomerTimerInfo> timer;
    CustomerEmotion currentEmotion = CustomerEmotion::Normal;
    float progress = 1;
    float waitingTime = 0;
    float resumeTimerWaitTime = 0;
    bool isPaused = false;
};

}  // namespace corvane::customers
