#pragma once

#include "game/core/kitchen/FoodItemSO.h"

namespace corvane::kitchen {

/// Compares kinds of food by name, ignoring letter case.
class FoodItemComparer {
public:
    static bool AreEqual(Ref<FoodItemSO> config, std::string_view name);
    static bool AreEqual(Ref<FoodItemSO> first, Ref<FoodItemSO> second);
    /// The position of the first equal entry.
    static std::optional<int> IndexOf(const FoodItemConfigs& configs, std::string_view name);
    static bool Contains(const FoodItemConfigs& configs, Ref<FoodItemSO> config);
    /// Whether each name has an entry of its own. False for no names at all.
    static bool Contains(const FoodItemConfigs& configs, const IngredientNames& names);
    /// The same kinds as often, in any order. False for empty lists.
    static bool AreEqual(const FoodItemConfigs& configs, const IngredientNames& names);
};

/// Whether each name of `part` has a name of its own in `whole`. Letter case counts.
bool Covers(IngredientNames whole, const IngredientNames& part);
/// The same names as often, in any order. Letter case counts.
bool AreSameIngredients(const IngredientNames& first, const IngredientNames& second);

}  // namespace corvane::kitchen
