#pragma once

#include "game/core/customers/Customers.h"

namespace corvane::customers {

class CustomerSpawnDetails;

/// Drives one visit of one planned customer, from the walk in to the walk out. The figure, the
/// patience timer and the bubble follow its events.
class KitchenCharacterController : public Component {
    COMPONENT(KitchenCharacterController, Component, customer, skeletonTransform, customerContainer,
              walkingSpeed)

public:
    /// It will leave the way that the customers of `resetDetails` come.
    void Init(Shared<CustomerDetails> customerDetails, Ref<CustomerSpawnDetails> spawnDetails,
              Ref<CustomerSpawnDetails> resetDetails);
    /// Hands over a dish that is already marked served, once it has flown for so long.
    void ServeDish(Shared<OrderedDish> dish, float animationDelay, int comboStreak);
    void Exit(bool isHappyExit);
    /// The walk out itself; the spot is free at its end.
    void WalkOut();
    void SadExitDLCSubGoal();
    void PayoutSpecialCustomer();
    void AnnounceServed();
    void OnResumeTimer();
    void PauseMovement() { speedMultiplier = 0; }
    void ResumeMovement() { speedMultiplier = 1; }

    Shared<CustomerDetails> Details() const { return details; }
    CustomerMotionState MotionState() const { return motionState; }
    Ref<CustomerSpawnDetails> SpawnDetails() const { return spawnDetails; }
    /// In a boss wave a customer is only its order bubble: it neither walks nor shows its figure.
    bool IsCallout() const { return isCallout; }
    Vec2 WorldPosition() const { return customer->GetTransform()->WorldPosition(); }
    int OrderPositionIndex() const;

    /// How many customers have come to the counter so far, in all levels.
    static inline int customerIndex = 0;

    int deliveredPrice = 0;  ///< of what was really on the plates
    bool SuperFanBoosterActivated = false;
    bool isFTUECustomer = false;

    Event<const CustomerDetails&> DidInitialiseCallback;
    Event<> DidReachOrderPositionCallback;
    /// With the dish, whether it was the last one, and the combo step.
    Event<const OrderedDish&, bool, int> DidServeCallback;
    /// With whether it leaves happy.
    Event<bool> DidExitCallback;
    /// It has paid.
    Event<> OnCustomerExiting;

private:
    void MoveCustomer(Vec2 target, Action<> onArrival);
    Routine Walk(Vec2 target, Action<> onArrival);
    void SetDirection(CustomerDirection direction);
    void DidReachOrderPosition();
    Routine ServeAfterDelay(Shared<OrderedDish> dish, float animationDelay, int comboStreak);
    Routine ArriveAsCallout();
    Routine LeaveAsCallout(bool isHappyExit);
    void Reset();

    Ref<GameObject> customer;  ///< all that is seen of it
    Ref<Transform> skeletonTransform;
    Ref<CustomerContainer> customerContainer;
    float walkingSpeed = 0;

    Shared<CustomerDetails> details;
    Ref<CustomerSpawnDetails> spawnDetails;
    Ref<CustomerSpawnDetails> resetDetails;
    CustomerMotionState motionState = CustomerMotionState::None;
    RoutineHandle walk;
    RoutineHandle waitForCallout;
    float speedMultiplier = 1;
    int customerNumber = 0;
    bool isCallout = false;
};

}  // namespace corvane::customers
