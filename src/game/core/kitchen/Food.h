#pragma once

// The kitchen's food as the rest of the game sees it. Signals carry handles to items, plates and
// what cooks; these read and work them. Each of them does nothing, or answers empty, for a handle
// whose target is gone.

#include <optional>

#include "game/core/kitchen/FoodItemSO.h"

namespace corvane::kitchen {

class FoodItem;
class Plate;
class PreparableEntity;

ENUM(PreparationStatus, Raw, Preparing, Prepared, Ruined);
ENUM(FoodKind, Other, Dish, Beverage);

/// What a food item is.
struct FoodFacts {
    std::string name;  ///< of its kind of food
    FoodItemType type = FoodItemType::Default;
    FoodKind kind = FoodKind::Other;
    IngredientNames parts;  ///< a dish's items, in the order they were added
};

Ref<GameObject> ObjectOf(const Ref<FoodItem>& item);
Ref<GameObject> ObjectOf(const Ref<Plate>& plate);
Ref<GameObject> ObjectOf(const Ref<PreparableEntity>& food);

std::optional<FoodFacts> Describe(const Ref<FoodItem>& item);
/// The food item on the object itself.
Ref<FoodItem> FoodItemOn(const Ref<GameObject>& object);
/// The same, when it is a dish.
Ref<FoodItem> DishOn(const Ref<GameObject>& object);

/// What cooks on the object itself.
Ref<PreparableEntity> PreparableOn(const Ref<GameObject>& object);
/// Everything in the scene that cooks or has cooked.
std::vector<Ref<PreparableEntity>> AllPreparables();
/// The item that cooks.
Ref<FoodItem> FoodItemOf(const Ref<PreparableEntity>& food);
/// Raw for a handle whose target is gone.
PreparationStatus StatusOf(const Ref<PreparableEntity>& food);
/// Makes it ready at once, whatever its status.
void CompletePreparation(const Ref<PreparableEntity>& food);
/// Seconds of cooking before it is ready.
void SetPreparationTime(const Ref<PreparableEntity>& food, float seconds);
/// Seconds of cooking before it burns.
void SetRuinTime(const Ref<PreparableEntity>& food, float seconds);
void SetCanRuin(const Ref<PreparableEntity>& food, bool canRuin);
/// Burns at once whatever is in the slots of the appliances.
void RuinAllInAppliances();

/// A copy of the pantry's item of that name in the kitchen in play; empty if the pantry has none.
Ref<FoodItem> CopyFromPantry(const std::string& name);
/// Offers the item to what takes items on `onto`, as a drop of the player's would; false if it is
/// refused or `onto` takes nothing.
bool TryPlace(const Ref<GameObject>& item, const Ref<GameObject>& onto);
/// Lays the plate on `plate` as if the player had: the item takes the place of what is there, and
/// the named ingredients from the pantry are added to it. Answers what lies on the plate then,
/// which may have become a dish.
Ref<GameObject> LayPlate(const Ref<GameObject>& plate, const Ref<FoodItem>& item,
                         const std::vector<std::string>& ingredients);

/// How the kitchen answers the functions above, each as the function of its name.
class IFood {
public:
    virtual ~IFood() = default;

    virtual Ref<GameObject> ObjectOf(const Ref<FoodItem>& item) = 0;
    virtual Ref<GameObject> ObjectOf(const Ref<Plate>& plate) = 0;
    virtual Ref<GameObject> ObjectOf(const Ref<PreparableEntity>& food) = 0;
    virtual std::optional<FoodFacts> Describe(const Ref<FoodItem>& item) = 0;
    virtual Ref<FoodItem> FoodItemOn(const Ref<GameObject>& object) = 0;
    virtual Ref<FoodItem> DishOn(const Ref<GameObject>& object) = 0;
    virtual Ref<PreparableEntity> PreparableOn(const Ref<GameObject>& object) = 0;
    virtual std::vector<Ref<PreparableEntity>> AllPreparables() = 0;
    virtual Ref<FoodItem> FoodItemOf(const Ref<PreparableEntity>& food) = 0;
    virtual PreparationStatus StatusOf(const Ref<PreparableEntity>& food) = 0;
    virtual void CompletePreparation(const Ref<PreparableEntity>& food) = 0;
    virtual void SetPreparationTime(const Ref<PreparableEntity>& food, float seconds) = 0;
    virtual void SetRuinTime(const Ref<PreparableEntity>& food, float seconds) = 0;
    virtual void SetCanRuin(const Ref<PreparableEntity>& food, bool canRuin) = 0;
    virtual void RuinAllInAppliances() = 0;
    virtual Ref<FoodItem> CopyFromPantry(const std::string& name) = 0;
    virtual bool TryPlace(const Ref<GameObject>& item, const Ref<GameObject>& onto) = 0;
    virtual Ref<GameObject> LayPlate(const Ref<GameObject>& plate, const Ref<FoodItem>& item,
                                     const std::vector<std::string>& ingredients) = 0;
};

}  // namespace corvane::kitchen
