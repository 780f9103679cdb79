#include "game/core/kitchen/Food.h"

namespace corvane::kitchen {
namespace {

// Constant-initialised, so it is there before any static of the feature serves it.
IFood* answers = nullptr;

}  // namespace

FoodServer::FoodServer(IFood& served) { answers = &served; }

Ref<GameObject> ObjectOf(const Ref<FoodItem>& item) {
    return answers ? answers->ObjectOf(item) : Ref<GameObject>{};
}

Ref<GameObject> ObjectOf(const Ref<Plate>& plate) {
    return answers ? answers->ObjectOf(plate) : Ref<GameObject>{};
}

Ref<GameObject> ObjectOf(const Ref<PreparableEntity>& food) {
    return answers ? answers->ObjectOf(food) : Ref<GameObject>{};
}

std::optional<FoodFacts> Describe(const Ref<FoodItem>& item) {
    return answers ? answers->Describe(item) : std::optional<FoodFacts>{};
}

Ref<FoodItem> FoodItemOn(const Ref<GameObject>& object) {
    return answers ? answers->FoodItemOn(object) : Ref<FoodItem>{};
}

Ref<FoodItem> DishOn(const Ref<GameObject>& object) {
    return answers ? answers->DishOn(object) : Ref<FoodItem>{};
}

Ref<PreparableEntity> PreparableOn(const Ref<GameObject>& object) {
    return answers ? answers->PreparableOn(object) : Ref<PreparableEntity>{};
}

std::vector<Ref<PreparableEntity>> AllPreparables() {
    return answers ? answers->AllPreparables() : std::vector<Ref<PreparableEntity>>{};
}

Ref<FoodItem> FoodItemOf(const Ref<PreparableEntity>& food) {
    return answers ? answers->FoodItemOf(food) : Ref<FoodItem>{};
}

PreparationStatus StatusOf(const Ref<PreparableEntity>& food) {
    return answers ? answers->StatusOf(food) : PreparationStatus{};
}

void CompletePreparation(const Ref<PreparableEntity>& food) {
    if (answers) answers->CompletePreparation(food);
}

void SetPreparationTime(const Ref<PreparableEntity>& food, float seconds) {
    if (answers) answers->SetPreparationTime(food, seconds);
}

void SetRuinTime(const Ref<PreparableEntity>& food, float seconds) {
    if (answers) answers->SetRuinTime(food, seconds);
}

void SetCanRuin(const Ref<PreparableEntity>& food, bool canRuin) {
    if (answers) answers->SetCanRuin(food, canRuin);
}

void RuinAllInAppliances() {
    if (answers) answers->RuinAllInAppliances();
}

Ref<FoodItem> CopyFromPantry(const std::string& name) {
    return answers ? answers->CopyFromPantry(name) : Ref<FoodItem>{};
}

bool TryPlace(const Ref<GameObject>& item, const Ref<GameObject>& onto) {
    return answers ? answers->TryPlace(item, onto) : bool{};
}

Ref<GameObject> LayPlate(const Ref<GameObject>& plate, const Ref<FoodItem>& item,
                         const std::vector<std::string>& ingredients) {
    return answers ? answers->LayPlate(plate, item, ingredients) : Ref<GameObject>{};
}

}  // namespace corvane::kitchen
