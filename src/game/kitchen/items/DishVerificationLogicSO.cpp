/*
 * Checks a list of items against the layers of a stacked dish, from the bottom of the list onward.
 * Both variants keep a `Remaining` view that shrinks from the front as layers take items, and a
 * list is valid only if nothing is left. Running out of items early is fine, which is how an
 * unfinished dish passes. Groups match by item name.
 */
#include "game/kitchen/items/DishVerificationLogicSO.h"

#include <algorithm>
#include <span>

namespace corvane::kitchen {

REGISTER(DishVerificationLogicSO);
REGISTER(StackedDishVerificationLogicSO);
REGISTER(StackedDishVerificationForSubsetLogicSO);

namespace {

/// The items that are still to be placed, next first.
using Remaining = std::span<const Ref<FoodItemSO>>;

bool HasNext(const FoodItemSubset& group, Remaining rest) {
    return !rest.empty() && std::ranges::count(NamesOf(group.foodItemList), rest[0]->Name()) > 0;
}

/// Takes what the group can from the front. Answers how many, or nothing if it was too many.
std::optional<int> Take(const FoodItemSubset& group, Remaining& rest) {
    // A working copy in which each name is used up once. A group listing cheese twice takes two in
    // a row; a third stays in `rest` for later layers.
    IngredientNames unused = NamesOf(group.foodItemList);
    int taken = 0;
    while (!rest.empty()) {
        const auto entry = std::ranges::find(unused, rest[0]->Name());
        if (entry == unused.end()) break;
        unused.erase(entry);
        rest = rest.subspan(1);
        const int most = group.maximumItemsAllowedFromSubset;
        // A maximum of zero or less means no limit. With a maximum of 2, a third matching item
        // fails the whole list instead of being left for the next layer.
        if (++taken > most && most > 0) return std::nullopt;
    }
    return taken;
}

/// Takes a layer's items from one of its groups; false if the list cannot go on from there.
bool TakeLayer(const FoodItemSuperset& layer, const FoodItemSubset& group, Remaining& rest) {
    const auto taken = Take(group, rest);
    // The minimum counts only in a mandatory layer with items still to come. With a minimum of 2,
    // one item at the end of the list passes as a beginning, but one item followed by something
    // else fails.
    return taken && (rest.empty() || !layer.mandatorySuperset ||
                     *taken >= group.minimumItemsNeededFromSubset);
}

}  // namespace

bool DishVerificationLogicSO::IsFoodItemListValidForDish(const FoodItemConfigs& items,
                                                         Ref<DishSO> dish) const {
    const auto stacked = dish.As<StackedDishSO>();
    return stacked && FitsLayers(items, *stacked);
}

bool StackedDishVerificationLogicSO::FitsLayers(const FoodItemConfigs& items,
                                                const StackedDishSO& dish) const {
    Remaining rest = items;
    for (const FoodItemSuperset& layer : dish.sequentialFoodItemSupersetList) {
        if (rest.empty()) break;
        // The first group that knows the next item is final; no other group is tried if it fails
        // later.
        const auto group = std::ranges::find_if(layer.foodItemSubsetList,
                                                [&](const auto& it) { return HasNext(it, rest); });
        if (group == layer.foodItemSubsetList.end()) {
            // A skipped optional layer leaves `rest` untouched, so the same item is tried on the
            // next layer.
            if (layer.mandatorySuperset) return false;
        } else if (!TakeLayer(layer, *group, rest)) {
            return false;
        }
    }
    // For mandatory layers bun and patty, the list bun passes, patty alone fails above, and bun,
    // patty, bun fails here.
    return rest.empty();
}

bool StackedDishVerificationForSubsetLogicSO::FitsLayers(const FoodItemConfigs& items,
                                                         const StackedDishSO& dish) const {
    const auto isRepeated = [&](const auto& item) { return std::ranges::count(items, item) > 1; };
    if (std::ranges::any_of(items, isRepeated)) return false;

    Remaining rest = items;
    bool isClosed = false;
    for (const FoodItemSuperset& layer : dish.sequentialFoodItemSupersetList) {
        if (rest.empty() || isClosed) break;
        const FoodItemSubset* selected = nullptr;
        for (const FoodItemSubset& group : layer.foodItemSubsetList) {
            if (!HasNext(group, rest)) continue;
            selected = &group;
            // An ordinary group ends the search. A closing group takes one item and lets the
            // search go on, so a later group of the same layer can still match the next item and
            // become `selected`.
            if (!group.mandatorySubset) break;
            rest = rest.subspan(1);
            isClosed = true;
        }
        if (!selected) {
            if (layer.mandatorySuperset) return false;
        } else if (!(layer.mandatorySuperset || isClosed) || !TakeLayer(layer, *selected, rest)) {
            return false;
        }
    }
    // After a closed layer the loop stops, so any further item makes the list invalid.
    return rest.empty();
}

}  // namespace corvane::kitchen
