/*
 * Answers the food interface by forwarding each question to the kitchen's components. Lookups and
 * setters first check that their target exists and otherwise return an empty value or Raw, or do
 * nothing. Food is created by copying items from the pantry, and placing goes through the target's
 * AddToEntityLogic, so its rules apply here too. LayPlate combines both to fill a plate. The
 * object at the end of the file is what gets registered as the provider of the interface.
 */
#include "game/core/kitchen/Food.h"

#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/services/ServedBy.h"
#include "game/kitchen/content/ApplianceProvider.h"
#include "game/kitchen/entities/Plate.h"
#include "game/kitchen/logic/AddToEntityLogic.h"
#include "game/kitchen/looks/FoodItemPrefabLoader.h"

namespace corvane::kitchen {

namespace {

/// The kitchen's answers to the food functions of the lower floors.
class KitchenFood final : public IFood {
public:
    Ref<GameObject> ObjectOf(const Ref<FoodItem>& item) override;
    Ref<GameObject> ObjectOf(const Ref<Plate>& plate) override;
    Ref<GameObject> ObjectOf(const Ref<PreparableEntity>& food) override;
    std::optional<FoodFacts> Describe(const Ref<FoodItem>& item) override;
    Ref<FoodItem> FoodItemOn(const Ref<GameObject>& object) override;
    Ref<FoodItem> DishOn(const Ref<GameObject>& object) override;
    Ref<PreparableEntity> PreparableOn(const Ref<GameObject>& object) override;
    std::vector<Ref<PreparableEntity>> AllPreparables() override;
    Ref<FoodItem> FoodItemOf(const Ref<PreparableEntity>& food) override;
    PreparationStatus StatusOf(const Ref<PreparableEntity>& food) override;
    void CompletePreparation(const Ref<PreparableEntity>& food) override;
    void SetPreparationTime(const Ref<PreparableEntity>& food, float seconds) override;
    void SetRuinTime(const Ref<PreparableEntity>& food, float seconds) override;
    void SetCanRuin(const Ref<PreparableEntity>& food, bool canRuin) override;
    void RuinAllInAppliances() override;
    Ref<FoodItem> CopyFromPantry(const std::string& name) override;
    bool TryPlace(const Ref<GameObject>& item, const Ref<GameObject>& onto) override;
    Ref<GameObject> LayPlate(const Ref<GameObject>& plate, const Ref<FoodItem>& item,
                             const std::vector<std::string>& ingredients) override;
};

}  // namespace

namespace {

// Shared by the three ObjectOf overloads: the reference is unwrapped once and tested, so an empty
// one gives null instead of being called through.
template <class T>
Ref<GameObject> ObjectOfAny(const Ref<T>& target) {
    const auto alive = target.Get();
    return alive ? alive->Object() : nullptr;
}

}  // namespace

Ref<GameObject> KitchenFood::ObjectOf(const Ref<FoodItem>& item) { return ObjectOfAny(item); }
Ref<GameObject> KitchenFood::ObjectOf(const Ref<Plate>& plate) { return ObjectOfAny(plate); }
Ref<GameObject> KitchenFood::ObjectOf(const Ref<PreparableEntity>& food) {
    return ObjectOfAny(food);
}

std::optional<FoodFacts> KitchenFood::Describe(const Ref<FoodItem>& item) {
    const auto alive = item.Get();
    if (!alive) return std::nullopt;
    // Food that is neither a dish nor a beverage keeps the default kind of FoodFacts, as no branch
    // below sets it.
    FoodFacts facts{.name = alive->Config()->Name(), .type = alive->Type()};
    if (const auto* dish = dynamic_cast<const Dish*>(alive)) {
        facts.kind = FoodKind::Dish;
        for (const auto& part : dish->foodItemList) {
            // Empty entries are skipped, so `parts` can be shorter than the dish's list.
            if (part) facts.parts.push_back(part->Config()->Name());
        }
    } else if (dynamic_cast<const Beverage*>(alive)) {
        facts.kind = FoodKind::Beverage;
    }
    return facts;
}

Ref<FoodItem> KitchenFood::FoodItemOn(const Ref<GameObject>& object) {
    return object ? object->GetComponent<FoodItem>() : nullptr;
}

// Narrower than FoodItemOn: an object that holds a loose ingredient gives null here.
Ref<FoodItem> KitchenFood::DishOn(const Ref<GameObject>& object) {
    return object ? object->GetComponent<Dish>() : nullptr;
}

Ref<PreparableEntity> KitchenFood::PreparableOn(const Ref<GameObject>& object) {
    return object ? object->GetComponent<PreparableEntity>() : nullptr;
}

std::vector<Ref<PreparableEntity>> KitchenFood::AllPreparables() {
    return FindObjectsOfType<PreparableEntity>();
}

Ref<FoodItem> KitchenFood::FoodItemOf(const Ref<PreparableEntity>& food) {
    const auto alive = food.Get();
    return alive ? alive->GetFoodItem() : nullptr;
}

PreparationStatus KitchenFood::StatusOf(const Ref<PreparableEntity>& food) {
    const auto alive = food.Get();
    // Missing food also reads as Raw, so this answer alone does not prove that the food exists.
    return alive ? alive->Status() : PreparationStatus::Raw;
}

void KitchenFood::CompletePreparation(const Ref<PreparableEntity>& food) {
    if (const auto alive = food.Get()) alive->CompletePreparation();
}

void KitchenFood::SetPreparationTime(const Ref<PreparableEntity>& food, float seconds) {
    if (const auto alive = food.Get()) alive->preparationTime = seconds;
}

void KitchenFood::SetRuinTime(const Ref<PreparableEntity>& food, float seconds) {
    if (const auto alive = food.Get()) alive->ruinTime = seconds;
}

void KitchenFood::SetCanRuin(const Ref<PreparableEntity>& food, bool canRuin) {
    if (const auto alive = food.Get()) alive->canRuin = canRuin;
}

// Reaches food only through the appliances of each provider; food lying on a plate is left as it
// is.
void KitchenFood::RuinAllInAppliances() {
    for (const auto& provider : FindObjectsOfType<ApplianceProvider>()) {
        for (const auto& appliance :
             provider->GetAppliancesHavingComponent<PreparationAppliance>()) {
            for (const auto& item : appliance->PreparableEntities()) item->RuinFoodItem();
        }
    }
}

// Null is passed down the chain, so a missing provider, a missing pantry entry and an entry
// without a FoodItem all end in null. The name "bun" looks up the child "pantry/bun". The original
// stays in the pantry and only the copy is handed out.
Ref<FoodItem> KitchenFood::CopyFromPantry(const std::string& name) {
    const auto root = FindObjectOfType<ApplianceProvider>();
    const auto original = root ? root->Object()->Find("pantry/" + name) : nullptr;
    const auto food = original ? original->GetComponent<FoodItem>() : nullptr;
    return food ? Instantiate(food, root) : nullptr;
}

bool KitchenFood::TryPlace(const Ref<GameObject>& item, const Ref<GameObject>& onto) {
    const auto logic = onto ? onto->GetComponent<AddToEntityLogic>() : nullptr;
    // False covers a missing item, a missing target, a target without the logic and a refusal
    // alike. TryAdd comes last because it is the only operand that changes anything.
    return item && logic && logic->TryAdd(item);
}

// Replaces the content of a plate. `item` is put down without asking the plate's logic, while the
// ingredients are offered to it one by one in the given order. The result is whatever lies first
// on the plate afterwards, which can be a newly made dish instead of `item`.
Ref<GameObject> KitchenFood::LayPlate(const Ref<GameObject>& plateObject, const Ref<FoodItem>& item,
                                      const std::vector<std::string>& ingredients) {
    const auto plate = plateObject->GetComponent<Plate>();
    // The plate gets its new list before the old items are destroyed, so it does not list them
    // while they go.
    for (const auto& old : std::exchange(plate->foodItemList, {item})) Destroy(old->Object());
    for (const std::string& name : ingredients) {
        const auto ingredient = CopyFromPantry(name);
        // A name the pantry does not have is left out, and the rest are still laid.
        if (!ingredient) continue;
        // A refused copy belongs to no list, so it is destroyed here and does not stay behind as a
        // stray object.
        if (!plateObject->GetComponent<AddToEntityLogic>()->TryAdd(ingredient->Object())) {
            Destroy(ingredient->Object());
        }
    }
    // Loose items may have become a dish by now.
    const auto placed = plate->foodItemList.front();
    // `item` entered the list without Add, which would have announced it, so the announcement is
    // made here.
    Fire(AddedEntityToEntityData{placed->Object(), plateObject});
    if (const auto look = placed->GetComponent<FoodItemPrefabLoader>()) look->LoadFoodItemPrefab();
    return placed->Object();
}

namespace {

// The order of these two matters: globals of one file are constructed from top to bottom and
// destroyed in reverse, so `answers` exists for as long as `served` does.
KitchenFood answers;
const core::ServedBy<IFood> served(answers);

}  // namespace

}  // namespace corvane::kitchen
