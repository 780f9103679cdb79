/*
 * Forwards the free food functions to whichever IFood currently answers, so that callers need no
 * reference to the kitchen itself. Each call asks for the answering object afresh and passes its
 * arguments on unchanged. When there is none, queries return an empty or default value and
 * commands do nothing, so callers must be ready for both.
 */
#include "game/core/kitchen/Food.h"

#include "game/core/services/ServedBy.h"

namespace corvane::kitchen {
namespace {

// Null when nothing answers, which is why every caller tests the result before using it. The
// pointer is not kept between calls.
IFood* Answers() { return core::ServedBy<IFood>::Answers(); }

}  // namespace

Ref<GameObject> ObjectOf(const Ref<FoodItem>& item) {
    const auto served = Answers();
    return served ? served->ObjectOf(item) : Ref<GameObject>{};
}

Ref<GameObject> ObjectOf(const Ref<Plate>& plate) {
    const auto served = Answers();
    return served ? served->ObjectOf(plate) : Ref<GameObject>{};
}

Ref<GameObject> ObjectOf(const Ref<PreparableEntity>& food) {
    const auto served = Answers();
    return served ? served->ObjectOf(food) : Ref<GameObject>{};
}

// An empty optional means that there is nothing to describe, which differs from facts whose kind
// is Other.
std::optional<FoodFacts> Describe(const Ref<FoodItem>& item) {
    const auto served = Answers();
    return served ? served->Describe(item) : std::optional<FoodFacts>{};
}

Ref<FoodItem> FoodItemOn(const Ref<GameObject>& object) {
    const auto served = Answers();
    return served ? served->FoodItemOn(object) : Ref<FoodItem>{};
}

Ref<FoodItem> DishOn(const Ref<GameObject>& object) {
    const auto served = Answers();
    return served ? served->DishOn(object) : Ref<FoodItem>{};
}

Ref<PreparableEntity> PreparableOn(const Ref<GameObject>& object) {
    const auto served = Answers();
    return served ? served->PreparableOn(object) : Ref<PreparableEntity>{};
}

std::vector<Ref<PreparableEntity>> AllPreparables() {
    const auto served = Answers();
    return served ? served->AllPreparables() : std::vector<Ref<PreparableEntity>>{};
}

Ref<FoodItem> FoodItemOf(const Ref<PreparableEntity>& food) {
    const auto served = Answers();
    return served ? served->FoodItemOf(food) : Ref<FoodItem>{};
}

// Without a kitchen this gives the enum's zero value, Raw, so Raw alone does not prove that the
// food exists.
PreparationStatus StatusOf(const Ref<PreparableEntity>& food) {
    const auto served = Answers();
    return served ? served->StatusOf(food) : PreparationStatus{};
}

void CompletePreparation(const Ref<PreparableEntity>& food) {
    if (const auto served = Answers()) served->CompletePreparation(food);
}

void SetPreparationTime(const Ref<PreparableEntity>& food, float seconds) {
    if (const auto served = Answers()) served->SetPreparationTime(food, seconds);
}

void SetRuinTime(const Ref<PreparableEntity>& food, float seconds) {
    if (const auto served = Answers()) served->SetRuinTime(food, seconds);
}

void SetCanRuin(const Ref<PreparableEntity>& food, bool canRuin) {
    if (const auto served = Answers()) served->SetCanRuin(food, canRuin);
}

void RuinAllInAppliances() {
    if (const auto served = Answers()) served->RuinAllInAppliances();
}

// Empty has two causes that the caller cannot tell apart: no kitchen answers, or the pantry has no
// item of that name.
Ref<FoodItem> CopyFromPantry(const std::string& name) {
    const auto served = Answers();
    return served ? served->CopyFromPantry(name) : Ref<FoodItem>{};
}

// Without a kitchen this is false, the same answer as a refused item.
bool TryPlace(const Ref<GameObject>& item, const Ref<GameObject>& onto) {
    const auto served = Answers();
    return served ? served->TryPlace(item, onto) : bool{};
}

// Use the returned object from here on, not the item passed in, since adding ingredients may have
// turned it into a dish.
Ref<GameObject> LayPlate(const Ref<GameObject>& plate, const Ref<FoodItem>& item,
                         const std::vector<std::string>& ingredients) {
    const auto served = Answers();
    return served ? served->LayPlate(plate, item, ingredients) : Ref<GameObject>{};
}

}  // namespace corvane::kitchen
