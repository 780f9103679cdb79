/*
 * Runs a customer's visit as a chain of routines and signals. Init places the customer and starts
 * the way in, which ends in DidReachOrderPosition; after a short ordering time the state turns to
 * Ordering, the one state in which a dish is accepted. ServeDish waits for the plate to fly and,
 * on the last dish, calls Exit, which reports the end and sends a sad customer or a bubble off.
 * Reset closes the visit and frees the spot. One handle, walk, holds whichever routine moves the
 * customer, so a new one replaces the old.
 */
#include "game/customers/visit/KitchenCharacterController.h"

#include "game/core/customers/CustomerSignals.h"
#include "game/customers/CustomerContainer.h"
#include "game/customers/bubble/CustomerOrderLayout.h"
#include "game/customers/bubble/CustomerUI.h"
#include "game/customers/figure/CharacterController.h"
#include "game/customers/superfans/SuperfanBenefits.h"
#include "game/customers/visit/CustomerSpawnData.h"

namespace corvane::customers {

REGISTER(KitchenCharacterController);

namespace {

// Those who walk pass behind those who stand.
constexpr int kWalkingLayer = -13;
constexpr int kOrderingLayer = -12;
constexpr float kSecondsToOrderADish = 0.27f;
// A bubble of the boss wave is at the counter after this many real seconds, and a happy one stays
// this many seconds of the level before it goes.
constexpr double kCalloutSpawnDelay = 3;
constexpr double kCalloutExitTime = 3.3;

}  // namespace

void KitchenCharacterController::Init(Shared<CustomerDetails> customerDetails,
                                      Ref<CustomerSpawnDetails> spot,
                                      Ref<CustomerSpawnDetails> resetSpot) {
    details = std::move(customerDetails);
    spawnDetails = spot;
    resetDetails = resetSpot;
    SuperFanBoosterActivated = false;
    motionState = CustomerMotionState::Entering;
    isCallout = ShowOnlyBubbles();
    customerContainer->characterController->Object()->SetActive(!isCallout);

    // A bubble starts right on its spot, a walker at the spot's entry point. The position is set
    // before SetActive, so the customer does not appear where its last visit ended.
    customer->GetTransform()->SetWorldPosition(isCallout ? spot->GetTransform()->WorldPosition()
                                                         : spot->initialPosition->WorldPosition());
    customer->SetActive(true);
    customerContainer->Unfreeze();
    customerContainer->characterController->SetLayer(kWalkingLayer);
    SetDirection(spot->entryDirection);
    DidInitialiseCallback(*details);
    if (isCallout) {
        walk.Stop();
        walk = StartRoutine(ArriveAsCallout());
        return;
    }
    MoveCustomer(spot->GetTransform()->WorldPosition(),
                 {this, &KitchenCharacterController::DidReachOrderPosition});
}

Routine KitchenCharacterController::ArriveAsCallout() {
    co_await RealSeconds(kCalloutSpawnDelay);
    DidReachOrderPosition();
}

Routine KitchenCharacterController::LeaveAsCallout(bool isHappyExit) {
    customerContainer->customerUi->HideCallout();
    if (isHappyExit) {
        co_await Seconds(kCalloutExitTime);
        Fire(SpecialCustomerHappyExitSignalData{customerContainer});
    }
    customer->GetTransform()->SetWorldPosition(resetDetails->initialPosition->WorldPosition());
    Reset();
}

// The index is the spot's place among its siblings in the scene, so reordering those objects
// renumbers the positions.
int KitchenCharacterController::OrderPositionIndex() const {
    return spawnDetails->Object()->SiblingIndex();
}

void KitchenCharacterController::MoveCustomer(Vec2 target, Action<> onArrival) {
    walk.Stop();
    walk = StartRoutine(Walk(target, onArrival));
}

Routine KitchenCharacterController::Walk(Vec2 target, Action<> onArrival) {
    const Ref<Transform> figure = customer->GetTransform();
    for (;;) {
        const Vec2 way = target - figure->WorldPosition();
        const float step = walkingSpeed * Clock::DeltaTime();
        // With a speed of 2 and a frame of 0.5 s the step is 1: from a distance of 3 the figure
        // moves to 2, then to 1, and then snaps to the target. A distance of zero also ends the
        // loop here, so normalize does not get a zero vector.
        if (glm::length(way) <= step) break;
        // target - way is the current position. A speedMultiplier of 0 adds nothing to it, so a
        // paused customer stands still while the routine keeps running and can go on later.
        figure->SetWorldPosition(target - way + glm::normalize(way) * step * speedMultiplier);
        co_await NextFrame();
    }
    figure->SetWorldPosition(target);
    onArrival();
}

void KitchenCharacterController::SetDirection(CustomerDirection direction) {
    // The absolute value drops an earlier mirroring, so turning the same way twice does not flip
    // the figure back.
    const Vec2 scale = glm::abs(skeletonTransform->Scale());
    skeletonTransform->SetScale(
        {direction == CustomerDirection::Right ? scale.x : -scale.x, scale.y});
}

void KitchenCharacterController::DidReachOrderPosition() {
    SetDirection(CustomerDirection::Right);
    customerContainer->characterController->SetLayer(kOrderingLayer);
    // Three dishes take 3 * 0.27 = 0.81 seconds. Until then the state is still Entering, and
    // ServeAfterDelay hands over nothing.
    waitForCallout = After(static_cast<float>(details->noOfOrders) * kSecondsToOrderADish,
                           {this, [this] { motionState = CustomerMotionState::Ordering; }});
    Fire(SpecialCustomerInitSignalData{customerContainer});
    // Counted up before it is stored, so the first customer gets number 1.
    customerNumber = ++customerIndex;
    Fire(OnReachOrderPositionCallback{OrderPositionIndex(), customerContainer,
                                      customerContainer->GetTransform()->WorldPosition()});
    if (details->customerType == CustomerType::Regular) {
        SuperfanBenefitCustomerCounter::Me().Offer(*customerContainer);
    }
    DidReachOrderPositionCallback();
}

void KitchenCharacterController::ServeDish(Shared<OrderedDish> dish, float animationDelay,
                                           int comboStreak) {
    StartRoutine(ServeAfterDelay(std::move(dish), animationDelay, comboStreak));
}

Routine KitchenCharacterController::ServeAfterDelay(Shared<OrderedDish> dish, float animationDelay,
                                                    int comboStreak) {
    // Read before the flight, because dishes are marked served before they land. With two plates
    // in the air, a check after the wait could call both of them the last one.
    const bool isFinal = details->DidServeAllDishes();
    if (isFinal) Fire<CustomerFullyServedSignal>();
    co_await Seconds(animationDelay);
    // The customer may have begun to leave while the plate flew; then neither the serve callback
    // nor the exit runs.
    if (motionState != CustomerMotionState::Ordering) co_return;
    DidServeCallback(*dish, isFinal, comboStreak);
    if (!isFinal) co_return;
    RevertMimerBenefit(*customerContainer);
    Exit(true);
}

void KitchenCharacterController::Exit(bool isHappyExit) {
    // Without this stop a customer that leaves during its ordering time would be set back to
    // Ordering by the timer and would accept dishes on its way out.
    waitForCallout.Stop();
    // A happy superfan performs first, and then sees itself out; a bubble has no one to perform.
    if (isHappyExit && !isCallout && customerContainer->customerType == CustomerType::SuperFan) {
        // The state stays as it was, and no exit callback, served signal or payout is sent from
        // here.
        return;
    }
    motionState = CustomerMotionState::Exiting;
    DidExitCallback(isHappyExit);
    if (!isCallout) AnnounceServed();
    if (!isHappyExit) Fire(SpecialCustomerExitSignalData{customerContainer});
    if (isCallout) {
        walk.Stop();
        walk = StartRoutine(LeaveAsCallout(isHappyExit));
    } else if (!isHappyExit) {
        // A happy walker is not sent off from here: WalkOut has to be called for it, and the spot
        // is freed when that walk ends in Reset.
        WalkOut();
    }
    Fire<CustomerExitSignal>();
    PayoutSpecialCustomer();
}

void KitchenCharacterController::AnnounceServed() {
    // Exit sends this for sad customers too; the last value tells whether all dishes were served.
    Fire(OnCustomerFullyServed{customerNumber, OrderPositionIndex(), details->DidServeAllDishes()});
}

void KitchenCharacterController::WalkOut() {
    customerContainer->customerUi->HideCallout();
    customerContainer->characterController->SetLayer(kWalkingLayer);
    SetDirection(resetDetails->exitDirection);
    MoveCustomer(resetDetails->initialPosition->WorldPosition(),
                 {this, &KitchenCharacterController::Reset});
}

void KitchenCharacterController::SadExitDLCSubGoal() {
    Fire(SpecialCustomerExitSignalData{customerContainer});
}

void KitchenCharacterController::PayoutSpecialCustomer() {
    Fire(SpecialCustomerPayoutSignalData{customerContainer});
    OnCustomerExiting();
}

void KitchenCharacterController::OnResumeTimer() {
    customerContainer->orderLayout->ShowSuperfanVfx(false);
}

void KitchenCharacterController::Reset() {
    // A full serve has already done this in ServeAfterDelay; after a sad exit this is where it
    // happens.
    RevertMimerBenefit(*customerContainer);
    deliveredPrice = 0;
    motionState = CustomerMotionState::None;
    customer->SetActive(false);
    spawnDetails->isAvailable = true;

    details->didReset = true;
    details->deliveryCount = 0;
    // The details are shared and outlive the visit. Clearing the dishes lets the same customer
    // come again with its whole order open, and the signal goes out after that, so listeners see
    // the cleared state.
    for (const auto& dish : details->dishes) dish->didServe = false;
    Fire(OnCustomerResetSignal{details});
}

}  // namespace corvane::customers
