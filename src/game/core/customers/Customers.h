#pragma once

// The customers in the kitchen as the rest of the game sees them. Signals carry a handle to one;
// these read and work it, and do nothing, or answer empty, for a handle whose customer is gone.

#include <optional>

#include "game/core/customers/CustomerDetails.h"

namespace corvane::customers {

class CustomerContainer;

using Customers = std::vector<Ref<CustomerContainer>>;

ENUM(CustomerMotionState, None, Entering, Exiting, Ordering);

/// Those at the counter who wait for their order; none without a counter in the scene.
Customers ServableCustomers();
/// The same, the one with the least patience left first.
Customers ServableCustomersByPatience();

/// The customer's whole object.
Ref<GameObject> ObjectOf(const Ref<CustomerContainer>& customer);
/// The customer whose object this is.
Ref<CustomerContainer> CustomerOn(const Ref<GameObject>& object);
CustomerType TypeOf(const Ref<CustomerContainer>& customer);
/// The planned visit that it plays; empty between visits.
Shared<CustomerDetails> DetailsOf(const Ref<CustomerContainer>& customer);
CustomerMotionState MotionStateOf(const Ref<CustomerContainer>& customer);
/// Where its figure is seen.
Vec2 FigurePosition(const Ref<CustomerContainer>& customer);
/// The place by its spot at the counter that a booster's music and treats fly to.
Ref<GameObject> TreatSpot(const Ref<CustomerContainer>& customer);
/// What a booster or a tutorial points at: the patience bar over its order.
Ref<Transform> OrderCallout(const Ref<CustomerContainer>& customer);
/// Sends a copy of `effect`, a flight of the customers' kind, to `target` from a point on the
/// screen, moved by `offset` in the world; under `parent` if there is one.
void FlyTreat(const Template<>& effect, Vec2 onScreen, Vec2 offset, AnyObject target,
              Ref<GameObject> parent = {});

/// From 1, all the patience in the world, down to 0; none while it waits for no order.
std::optional<float> PatienceOf(const Ref<CustomerContainer>& customer);
CustomerEmotion EmotionOf(const Ref<CustomerContainer>& customer);
/// Fills the patience up and cheers the customer up.
void RefillPatience(const Ref<CustomerContainer>& customer);
void PausePatience(const Ref<CustomerContainer>& customer);
void ResumePatience(const Ref<CustomerContainer>& customer);

/// The customers are numbered 1, 2, 3 as they reach the counter (`OnCustomerFullyServed` names
/// them so); the next one is 1 again. Used by the battle pass's point customers.
void RestartCustomerNumbers();

/// How the customers answer the functions above, each as the function of its name.
class ICustomers {
public:
    virtual ~ICustomers() = default;

    virtual Customers ServableCustomers() = 0;
    virtual Customers ServableCustomersByPatience() = 0;
    virtual Ref<GameObject> ObjectOf(const Ref<CustomerContainer>& customer) = 0;
    virtual Ref<CustomerContainer> CustomerOn(const Ref<GameObject>& object) = 0;
    virtual CustomerType TypeOf(const Ref<CustomerContainer>& customer) = 0;
    virtual Shared<CustomerDetails> DetailsOf(const Ref<CustomerContainer>& customer) = 0;
    virtual CustomerMotionState MotionStateOf(const Ref<CustomerContainer>& customer) = 0;
    virtual Vec2 FigurePosition(const Ref<CustomerContainer>& customer) = 0;
    virtual Ref<GameObject> TreatSpot(const Ref<CustomerContainer>& customer) = 0;
    virtual Ref<Transform> OrderCallout(const Ref<CustomerContainer>& customer) = 0;
    virtual void FlyTreat(const Template<>& effect, Vec2 onScreen, Vec2 offset, AnyObject target,
                          Ref<GameObject> parent) = 0;
    virtual std::optional<float> PatienceOf(const Ref<CustomerContainer>& customer) = 0;
    virtual CustomerEmotion EmotionOf(const Ref<CustomerContainer>& customer) = 0;
    virtual void RefillPatience(const Ref<CustomerContainer>& customer) = 0;
    virtual void PausePatience(const Ref<CustomerContainer>& customer) = 0;
    virtual void ResumePatience(const Ref<CustomerContainer>& customer) = 0;
    virtual void RestartCustomerNumbers() = 0;
};

}  // namespace corvane::customers
