/*
 * Links one customer's patience to its mood, its tip and its exit. Initialising stores the waiting
 * time, InitTimer starts the countdown in the scheduler, and its progress comes back through
 * PreTimerUpdate, which informs listeners and may move the mood on. Serving a dish that is not the
 * last reads the mood anew from the progress. When time runs out, a failure is signalled and the
 * character controller handles the exit.
 */
#include "game/customers/patience/CustomerTimer.h"

#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/Levels.h"
#include "game/customers/patience/CustomerEmotionChangeData.h"
#include "game/customers/patience/CustomerSchedular.h"
#include "game/customers/visit/KitchenCharacterController.h"

namespace corvane::customers {

REGISTER(CustomerTimer);

void CustomerTimer::Awake() {
    customerSchedular = GetComponentInParent<CustomerSchedular>();
    characterController->DidInitialiseCallback.Add(this, &CustomerTimer::SaveTimerValues);
    characterController->DidServeCallback.Add(this, &CustomerTimer::UpdateEmotion);
}

void CustomerTimer::SaveTimerValues(const CustomerDetails& details) {
    RemoveTimer();
    currentEmotion = CustomerEmotion::Normal;
    resumeTimerWaitTime = 0;
    waitingTime = details.maxWaitingTime;
    PreTimerUpdate(1);
}

void CustomerTimer::InitTimer() {
    RemoveTimer();
    isPaused = false;
    timer = customerSchedular->Init(waitingTime, {this, &CustomerTimer::PreTimerUpdate},
                                    {this, &CustomerTimer::DidEndTimer});
}

void CustomerTimer::RemoveTimer() {
    // The member is emptied first, so HasTimer is already false during the removal and a second
    // call does nothing.
    if (timer) customerSchedular->Remove(std::exchange(timer, nullptr));
}

void CustomerTimer::ResetTimer() {
    if (!timer) return;
    SetProgress(1);
    // Falling patience moves the mood along its chain, but refilling does not lead back, so the
    // mood is set here.
    SetEmotion(CustomerEmotion::Normal);
}

void CustomerTimer::SetProgress(float value) {
    if (timer) timer->SetProgress(value, customerSchedular->Now());
}

void CustomerTimer::IncreaseEndTime(float share) {
    if (timer) timer->IncreaseEndTime(share, customerSchedular->Now());
}

void CustomerTimer::PauseTimer() {
    if (!timer) return;
    timer->isRunning = false;
    isPaused = true;
}

void CustomerTimer::ResumeTimer() {
    if (!timer) return;
    timer->Resume(customerSchedular->Now());
    isPaused = false;
}

void CustomerTimer::ResumeTimerAfterSeconds(float seconds) {
    if (!timer) return;
    if (seconds > 0) resumeTimerWaitTime = seconds;
    // A call with 5 leaves the timer stopped while Update counts down 5 seconds; a call with 0
    // keeps a remaining delay, or resumes now if there is none.
    if (resumeTimerWaitTime <= 0) ResumeTimer();
    isPaused = false;
}

void CustomerTimer::Update() {
    if (resumeTimerWaitTime <= 0 || isPaused) return;
    resumeTimerWaitTime -= Clock::DeltaTime();
    if (resumeTimerWaitTime > 0) return;
    ResumeTimer();
    characterController->OnResumeTimer();
}

void CustomerTimer::PreTimerUpdate(float value) {
    progress = value;
    OnCustomerTimerUpdate(progress);
    if (characterController->MotionState() != CustomerMotionState::Ordering) return;
    const auto* change = emotionChangeData->Find(currentEmotion);
    // One step per update: with triggers 0.6 and 0.3, a drop to 0.2 takes two updates to reach the
    // third mood.
    if (change && progress < change->triggerValue) SetEmotion(change->newEmotion);
}

void CustomerTimer::UpdateEmotion(const OrderedDish&, bool isFinalDish, int) {
    if (!isFinalDish) SetEmotion(emotionChangeData->EmotionAt(progress));
}

void CustomerTimer::SetEmotion(CustomerEmotion emotion) {
    currentEmotion = emotion;
    DidChangeEmotionCallback(emotion);
}

void CustomerTimer::DidEndTimer() {
    Fire<kitchen::CustomerFailedSignal>();
    // Where losing a customer loses the level, it stays: a second chance may still win it over.
    if (level::Levels().IsDlc()) return characterController->SadExitDLCSubGoal();
    // Removed before the exit, so timer calls made while the customer leaves do nothing.
    RemoveTimer();
    characterController->Exit(false);
}

int CustomerTimer::TipAmount(int price) const {
    const auto* mood = emotionChangeData->Find(currentEmotion);
    // A share of 0.2 on a price of 40 tips 8; a mood without a row tips nothing.
    return mood ? RoundToInt(mood->tipAmount * static_cast<float>(price)) : 0;
}

bool CustomerTimer::IsPleasedIn(level::MainGoalType goal) const {
    return currentEmotion == CustomerEmotion::Normal && level::Levels().GetMainGoalType() == goal;
}

}  // namespace corvane::customers
