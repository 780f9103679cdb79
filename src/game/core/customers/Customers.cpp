#include "game/core/customers/Customers.h"

namespace corvane::customers {
namespace {

// Constant-initialised, so it is there before any static of the feature serves it.
ICustomers* answers = nullptr;

}  // namespace

CustomersServer::CustomersServer(ICustomers& served) { answers = &served; }

Customers ServableCustomers() { return answers ? answers->ServableCustomers() : Customers{}; }

Customers ServableCustomersByPatience() {
    return answers ? answers->ServableCustomersByPatience() : Customers{};
}

Ref<GameObject> ObjectOf(const Ref<CustomerContainer>& customer) {
    return answers ? answers->ObjectOf(customer) : Ref<GameObject>{};
}

Ref<CustomerContainer> CustomerOn(const Ref<GameObject>& object) {
    return answers ? answers->CustomerOn(object) : Ref<CustomerContainer>{};
}

CustomerType TypeOf(const Ref<CustomerContainer>& customer) {
    return answers ? answers->TypeOf(customer) : CustomerType{};
}

Shared<CustomerDetails> DetailsOf(const Ref<CustomerContainer>& customer) {
    return answers ? answers->DetailsOf(customer) : Shared<CustomerDetails>{};
}

CustomerMotionState MotionStateOf(const Ref<CustomerContainer>& customer) {
    return answers ? answers->MotionStateOf(customer) : CustomerMotionState{};
}

Vec2 FigurePosition(const Ref<CustomerContainer>& customer) {
    return answers ? answers->FigurePosition(customer) : Vec2{};
}

Ref<GameObject> TreatSpot(const Ref<CustomerContainer>& customer) {
    return answers ? answers->TreatSpot(customer) : Ref<GameObject>{};
}

Ref<Transform> OrderCallout(const Ref<CustomerContainer>& customer) {
    return answers ? answers->OrderCallout(customer) : Ref<Transform>{};
}

void FlyTreat(const Template<>& effect, Vec2 onScreen, Vec2 offset, AnyObject target,
              Ref<GameObject> parent) {
    if (answers) answers->FlyTreat(effect, onScreen, offset, target, parent);
}

std::optional<float> PatienceOf(const Ref<CustomerContainer>& customer) {
    return answers ? answers->PatienceOf(customer) : std::optional<float>{};
}

CustomerEmotion EmotionOf(const Ref<CustomerContainer>& customer) {
    return answers ? answers->EmotionOf(customer) : CustomerEmotion{};
}

void RefillPatience(const Ref<CustomerContainer>& customer) {
    if (answers) answers->RefillPatience(customer);
}

void PausePatience(const Ref<CustomerContainer>& customer) {
    if (answers) answers->PausePatience(customer);
}

void ResumePatience(const Ref<CustomerContainer>& customer) {
    if (answers) answers->ResumePatience(customer);
}

void RestartCustomerNumbers() {
    if (answers) answers->RestartCustomerNumbers();
}

}  // namespace corvane::customers
