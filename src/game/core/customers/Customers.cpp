/*
 * Forwards questions and commands about customers to whichever `ICustomers` implementation
 * currently answers, so that callers need only the free functions and a handle. Each call looks
 * the implementation up afresh, and nothing is kept here between calls. While nobody answers, the
 * queries return a value-initialised result and the commands do nothing. Otherwise the arguments
 * go through as they came, so it is the implementation that judges a handle whose customer is
 * gone.
 */
#include "game/core/customers/Customers.h"

#include "game/core/services/ServedBy.h"

namespace corvane::customers {
namespace {

// Null while no implementation answers, so each function below tests the result before using it.
ICustomers* Answers() { return core::ServedBy<ICustomers>::Answers(); }

}  // namespace

// An empty list can mean that nobody is waiting or that nobody answers.
Customers ServableCustomers() {
    const auto served = Answers();
    return served ? served->ServableCustomers() : Customers{};
}

Customers ServableCustomersByPatience() {
    const auto served = Answers();
    return served ? served->ServableCustomersByPatience() : Customers{};
}

Ref<GameObject> ObjectOf(const Ref<CustomerContainer>& customer) {
    const auto served = Answers();
    return served ? served->ObjectOf(customer) : Ref<GameObject>{};
}

Ref<CustomerContainer> CustomerOn(const Ref<GameObject>& object) {
    const auto served = Answers();
    return served ? served->CustomerOn(object) : Ref<CustomerContainer>{};
}

CustomerType TypeOf(const Ref<CustomerContainer>& customer) {
    const auto served = Answers();
    // The fallback is the enum's zero value, which by itself does not tell the caller that nobody
    // answered.
    return served ? served->TypeOf(customer) : CustomerType{};
}

Shared<CustomerDetails> DetailsOf(const Ref<CustomerContainer>& customer) {
    const auto served = Answers();
    return served ? served->DetailsOf(customer) : Shared<CustomerDetails>{};
}

CustomerMotionState MotionStateOf(const Ref<CustomerContainer>& customer) {
    const auto served = Answers();
    return served ? served->MotionStateOf(customer) : CustomerMotionState{};
}

Vec2 FigurePosition(const Ref<CustomerContainer>& customer) {
    const auto served = Answers();
    return served ? served->FigurePosition(customer) : Vec2{};
}

Ref<GameObject> TreatSpot(const Ref<CustomerContainer>& customer) {
    const auto served = Answers();
    return served ? served->TreatSpot(customer) : Ref<GameObject>{};
}

Ref<Transform> OrderCallout(const Ref<CustomerContainer>& customer) {
    const auto served = Answers();
    return served ? served->OrderCallout(customer) : Ref<Transform>{};
}

void FlyTreat(const Template<>& effect, Vec2 onScreen, Vec2 offset, AnyObject target,
              Ref<GameObject> parent) {
    // An empty `parent` is passed on too; what happens without one is decided by the
    // implementation.
    if (const auto served = Answers()) served->FlyTreat(effect, onScreen, offset, target, parent);
}

std::optional<float> PatienceOf(const Ref<CustomerContainer>& customer) {
    const auto served = Answers();
    // Empty rather than 0, so that having no answer stays distinct from patience that has run out.
    return served ? served->PatienceOf(customer) : std::optional<float>{};
}

CustomerEmotion EmotionOf(const Ref<CustomerContainer>& customer) {
    const auto served = Answers();
    return served ? served->EmotionOf(customer) : CustomerEmotion{};
}

void RefillPatience(const Ref<CustomerContainer>& customer) {
    if (const auto served = Answers()) served->RefillPatience(customer);
}

void PausePatience(const Ref<CustomerContainer>& customer) {
    if (const auto served = Answers()) served->PausePatience(customer);
}

void ResumePatience(const Ref<CustomerContainer>& customer) {
    if (const auto served = Answers()) served->ResumePatience(customer);
}

void RestartCustomerNumbers() {
    if (const auto served = Answers()) served->RestartCustomerNumbers();
}

}  // namespace corvane::customers
