/*
 * Decides whether a kitchen can produce an order by simulating how its plates are filled. The
 * constructor reads once what trays, slot fillers and dispensers supply; the plates are looked up
 * again on each call to CanMake. CanComplete checks the names, then CanAddRest searches for a
 * sequence of additions that the plate accepts at every step.
 */
#include "game/kitchen/content/KitchenMenu.h"

#include <algorithm>

#include "game/kitchen/entities/FoodItemTray.h"
#include "game/kitchen/items/FoodItemComparer.h"
#include "game/kitchen/logic/PreparationApplianceSlotFiller.h"

namespace corvane::kitchen {

KitchenMenu::KitchenMenu(Ref<GameObject> kitchen) : kitchen(kitchen) {
    const auto supply = [&](Ref<FoodItemSO> config) { supplied[config->Name()] = config; };
    for (const auto& tray : kitchen->GetComponentsInChildren<FoodItemTray>(true))
        supply(tray->FoodItemConfig());
    for (const auto& filler :
         kitchen->GetComponentsInChildren<PreparationApplianceSlotFiller>(true)) {
        supply(filler->Original()->GetFoodItem()->Config());
    }
    // Dispensed items stay out of supplied: they can be an order by themselves but do not count as
    // ingredients for a plate.
    for (const auto& machine : kitchen->GetComponentsInChildren<DispenserMachine>(true)) {
        for (int slot = 0; slot < machine->UnitCount(); ++slot)
            dispensed.push_back(machine->DispensedBy(slot)->Name());
    }
}

bool KitchenMenu::CanMake(const IngredientNames& order) const {
    if (order.size() == 1 && Covers(dispensed, order)) return true;
    return std::ranges::any_of(
        kitchen->GetComponentsInChildren<AddToPlateLogic>(true), [&](const auto& logic) {
            const Ref<Plate> plate = logic->GetPlate();
            // These two kinds of plate are passed over, as an order is not served from them.
            const bool serves = !plate.As<PreparationPlate>() && !plate.As<ScallopedPotatoPlate>();
            return serves && CanComplete(*logic, {}, order);
        });
}

bool KitchenMenu::CanComplete(const AddToPlateLogic& plate, const IngredientNames& held,
                              const IngredientNames& order) const {
    const auto isSupplied = [&](const std::string& name) { return supplied.contains(name); };
    // These checks come before the search because CanAddRest looks names up with at(), which
    // throws for one that is not supplied.
    return Covers(order, held) && std::ranges::all_of(order, isSupplied) &&
           CanAddRest(plate, held, Without(order, held));
}

bool KitchenMenu::CanAddRest(const AddToPlateLogic& plate, const IngredientNames& held,
                             const IngredientNames& rest) const {
    FoodItemConfigs configs;
    for (const std::string& name : held) configs.push_back(supplied.at(name));
    // An empty plate is not asked. A refusal here cuts off every longer sequence that begins with
    // these items.
    if (!held.empty() && !plate.CouldHold(configs)) return false;
    if (rest.empty()) return true;
    for (auto next = rest.begin(); next != rest.end(); ++next) {
        // A name that the rest holds twice leads to the same plates either time.
        if (std::find(rest.begin(), next, *next) != next) continue;
        // Each branch works on its own copy, so a failed attempt leaves held and rest as they were
        // for the next name.
        IngredientNames longer = held;
        longer.push_back(*next);
        if (CanAddRest(plate, longer, Without(rest, {*next}))) return true;
    }
    return false;
}

// Each name in part strikes out one copy at most: {a, a, b} without {a} leaves {a, b}. Names that
// whole lacks are ignored.
IngredientNames Without(IngredientNames whole, const IngredientNames& part) {
    for (const std::string& name : part) {
        if (const auto found = std::ranges::find(whole, name); found != whole.end())
            whole.erase(found);
    }
    return whole;
}

}  // namespace corvane::kitchen
