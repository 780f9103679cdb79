/*
 * Implements the ICustomers interface with one object that keeps no state of its own. List
 * requests go to the CustomerManager found at that moment, and requests about one customer go
 * through its container to the walk, the patience timer or the figure's object. Each method
 * resolves the reference itself and has an answer ready for a missing customer, so callers may
 * hold on to a reference after its customer is gone. The object is handed to ServedBy at the end,
 * during static initialisation.
 */
#include "game/core/customers/Customers.h"

#include "engine/input/EventSystem.h"
#include "game/core/services/ServedBy.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/bubble/CustomerVfxBaseUi.h"
#include "game/customers/visit/CustomerSpawnData.h"

namespace corvane::customers {

namespace {

/// The customers' answers to the functions of the lower floors.
class CustomersInPlay final : public ICustomers {
public:
    Customers ServableCustomers() override;
    Customers ServableCustomersByPatience() override;
    Ref<GameObject> ObjectOf(const Ref<CustomerContainer>& customer) override;
    Ref<CustomerContainer> CustomerOn(const Ref<GameObject>& object) override;
    CustomerType TypeOf(const Ref<CustomerContainer>& customer) override;
    Shared<CustomerDetails> DetailsOf(const Ref<CustomerContainer>& customer) override;
    CustomerMotionState MotionStateOf(const Ref<CustomerContainer>& customer) override;
    Vec2 FigurePosition(const Ref<CustomerContainer>& customer) override;
    Ref<GameObject> TreatSpot(const Ref<CustomerContainer>& customer) override;
    Ref<Transform> OrderCallout(const Ref<CustomerContainer>& customer) override;
    void FlyTreat(const Template<>& effect, Vec2 onScreen, Vec2 offset, AnyObject target,
                  Ref<GameObject> parent) override;
    std::optional<float> PatienceOf(const Ref<CustomerContainer>& customer) override;
    CustomerEmotion EmotionOf(const Ref<CustomerContainer>& customer) override;
    void RefillPatience(const Ref<CustomerContainer>& customer) override;
    void PausePatience(const Ref<CustomerContainer>& customer) override;
    void ResumePatience(const Ref<CustomerContainer>& customer) override;
    void RestartCustomerNumbers() override;
};

}  // namespace

Customers CustomersInPlay::ServableCustomers() {
    // Looked up on every call and never stored, so no reference to a manager outlives its scene.
    const auto counter = FindObjectOfType<CustomerManager>();
    return counter ? counter->ServableCustomers() : Customers{};
}

Customers CustomersInPlay::ServableCustomersByPatience() {
    const auto counter = FindObjectOfType<CustomerManager>();
    // The manager sorts by timer progress, lowest first; without a manager there is nothing to
    // sort and the list is empty.
    return counter ? counter->ServableCustomersByPatience() : Customers{};
}

Ref<GameObject> CustomersInPlay::ObjectOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    return alive ? alive->Object() : nullptr;
}

Ref<CustomerContainer> CustomersInPlay::CustomerOn(const Ref<GameObject>& object) {
    // An empty result means either no object or an object that is not a customer.
    return object ? object->GetComponent<CustomerContainer>() : nullptr;
}

CustomerType CustomersInPlay::TypeOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    return alive ? alive->customerType : CustomerType::Regular;
}

Shared<CustomerDetails> CustomersInPlay::DetailsOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    return alive ? alive->customer->Details() : nullptr;
}

CustomerMotionState CustomersInPlay::MotionStateOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    // None is also the state that the manager takes for an idle figure, so a missing customer
    // looks the same as one waiting in the pool.
    return alive ? alive->customer->MotionState() : CustomerMotionState::None;
}

Vec2 CustomersInPlay::FigurePosition(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    // The origin stands in for a missing customer. As it is also a real position, callers who need
    // to know the difference must check the customer first.
    return alive ? alive->customer->WorldPosition() : Vec2{0, 0};
}

Ref<GameObject> CustomersInPlay::TreatSpot(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    // The spot belongs to the visit, so it is checked apart from the customer: a figure may exist
    // and have none.
    const auto spot = alive ? alive->customer->SpawnDetails() : nullptr;
    return spot ? spot->dazzlerBoosterObj : nullptr;
}

Ref<Transform> CustomersInPlay::OrderCallout(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    return alive ? alive->FoodCalloutTransform() : nullptr;
}

void CustomersInPlay::FlyTreat(const Template<>& effect, Vec2 onScreen, Vec2 offset,
                               AnyObject target, Ref<GameObject> parent) {
    const Template<CustomerVfxBaseUi> flying(effect.Path());
    // Made before its position is worked out, because without a parent the effect itself is what
    // ToWorld receives to convert the screen point.
    const auto flight = parent ? flying.Instantiate(parent) : flying.Instantiate();
    const AnyObject camera = parent ? AnyObject(parent) : AnyObject(flight);
    // If the screen point converts to (2, 1) and the offset is (0, 0.5), the effect starts at (2,
    // 1.5).
    flight->GetTransform()->SetWorldPosition(EventSystem::ToWorld(onScreen, camera) + offset);
    flight->MoveVfxTrailTo(target);
}

std::optional<float> CustomersInPlay::PatienceOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    // The timer is asked for before its progress is read; a customer without one has no patience
    // to report.
    if (!alive || !alive->customerTimer->HasTimer()) return std::nullopt;
    return alive->customerTimer->Progress();
}

CustomerEmotion CustomersInPlay::EmotionOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    return alive ? alive->customerTimer->CurrentEmotion() : CustomerEmotion::None;
}

void CustomersInPlay::RefillPatience(const Ref<CustomerContainer>& customer) {
    // A refill calls only ResetTimer; pausing and resuming have calls of their own.
    if (const auto alive = customer.Get()) alive->customerTimer->ResetTimer();
}

void CustomersInPlay::PausePatience(const Ref<CustomerContainer>& customer) {
    // Stops the patience alone. The figure's animation goes on, unlike in
    // CustomerManager::PauseCustomers.
    if (const auto alive = customer.Get()) alive->customerTimer->PauseTimer();
}

void CustomersInPlay::ResumePatience(const Ref<CustomerContainer>& customer) {
    // Goes straight to the timer, so a customer at full progress resumes even while the boom box
    // plays.
    if (const auto alive = customer.Get()) alive->customerTimer->ResumeTimer();
}

void CustomersInPlay::RestartCustomerNumbers() { KitchenCharacterController::customerIndex = 0; }

namespace {

// Must stand before the registration below: objects in one file are built in order and destroyed
// in reverse, so ServedBy gets a finished object and is gone before it.
CustomersInPlay answers;
const core::ServedBy<ICustomers> served(answers);

}  // namespace

}  // namespace corvane::customers
