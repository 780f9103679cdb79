/*
 * Offers free functions on customers, so that callers need not know the parts of a container. The
 * list functions look up the CustomerManager on each call; those that take a customer first
 * resolve the reference, then read or change one part. If the customer or the manager is missing,
 * the result is null, empty or a default, and a change does nothing.
 */
#include "game/core/customers/Customers.h"

#include "engine/input/EventSystem.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/bubble/CustomerVfxBaseUi.h"
#include "game/customers/visit/CustomerSpawnData.h"

namespace corvane::customers {

Customers ServableCustomers() {
    const auto counter = FindObjectOfType<CustomerManager>();
    // Without a manager the list is empty, so callers can loop over it unchecked.
    return counter ? counter->ServableCustomers() : Customers{};
}

Customers ServableCustomersByPatience() {
    const auto counter = FindObjectOfType<CustomerManager>();
    return counter ? counter->ServableCustomersByPatience() : Customers{};
}

Ref<GameObject> ObjectOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    return alive ? alive->Object() : nullptr;
}

Ref<CustomerContainer> CustomerOn(const Ref<GameObject>& object) {
    return object ? object->GetComponent<CustomerContainer>() : nullptr;
}

CustomerType TypeOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    // Regular is also the answer for a missing customer, so it does not prove that there is one.
    return alive ? alive->customerType : CustomerType::Regular;
}

Shared<CustomerDetails> DetailsOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    return alive ? alive->customer->Details() : nullptr;
}

CustomerMotionState MotionStateOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    return alive ? alive->customer->MotionState() : CustomerMotionState::None;
}

Vec2 FigurePosition(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    return alive ? alive->customer->WorldPosition() : Vec2{0, 0};
}

Ref<GameObject> TreatSpot(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    const auto spot = alive ? alive->customer->SpawnDetails() : nullptr;
    // Null if the customer is gone, and also if it has no spot.
    return spot ? spot->dazzlerBoosterObj : nullptr;
}

Ref<Transform> OrderCallout(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    return alive ? alive->FoodCalloutTransform() : nullptr;
}

void FlyTreat(const Template<>& effect, Vec2 onScreen, Vec2 offset, AnyObject target,
              Ref<GameObject> parent) {
    // The same effect by its path, but typed, so that MoveVfxTrailTo can be called on the copy.
    const Template<CustomerVfxBaseUi> flying(effect.Path());
    const auto flight = parent ? flying.Instantiate(parent) : flying.Instantiate();
    const AnyObject camera = parent ? AnyObject(parent) : AnyObject(flight);
    // The offset is added after the conversion, so it is in world units. The effect is placed
    // before it moves, so the flight begins here.
    flight->GetTransform()->SetWorldPosition(EventSystem::ToWorld(onScreen, camera) + offset);
    flight->MoveVfxTrailTo(target);
}

std::optional<float> PatienceOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    // No timer gives an empty result, which callers can tell from a patience of 0.
    if (!alive || !alive->customerTimer->HasTimer()) return std::nullopt;
    return alive->customerTimer->Progress();
}

CustomerEmotion EmotionOf(const Ref<CustomerContainer>& customer) {
    const auto alive = customer.Get();
    return alive ? alive->customerTimer->CurrentEmotion() : CustomerEmotion::None;
}

void RefillPatience(const Ref<CustomerContainer>& customer) {
    if (const auto alive = customer.Get()) alive->customerTimer->ResetTimer();
}

void PausePatience(const Ref<CustomerContainer>& customer) {
    if (const auto alive = customer.Get()) alive->customerTimer->PauseTimer();
}

void ResumePatience(const Ref<CustomerContainer>& customer) {
    // Resumes at once, without the boom box and dancing rules that CustomerManager applies.
    if (const auto alive = customer.Get()) alive->customerTimer->ResumeTimer();
}

// The index is static, so one reset serves all the figures.
void RestartCustomerNumbers() { KitchenCharacterController::customerIndex = 0; }

}  // namespace corvane::customers
