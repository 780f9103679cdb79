/*
 * Compares lists of food by name and by count. The config overloads ignore letter case, while the
 * two free functions at the end compare exactly. Matching works by using entries up: each name
 * that finds a partner removes it from a scratch copy, so a name asked for twice needs two
 * entries.
 */
#include "game/kitchen/items/FoodItemComparer.h"

#include <algorithm>

#include "engine/support/Strings.h"

namespace corvane::kitchen {

bool FoodItemComparer::AreEqual(Ref<FoodItemSO> config, std::string_view name) {
    return EqualsIgnoreCase(config->Name(), name);
}

bool FoodItemComparer::AreEqual(Ref<FoodItemSO> first, Ref<FoodItemSO> second) {
    return AreEqual(first, second->Name());
}

std::optional<int> FoodItemComparer::IndexOf(const FoodItemConfigs& configs,
                                             std::string_view name) {
    for (int i = 0; i < std::ssize(configs); ++i) {
        if (AreEqual(configs[i], name)) return i;
    }
    return std::nullopt;
}

bool FoodItemComparer::Contains(const FoodItemConfigs& configs, Ref<FoodItemSO> config) {
    return IndexOf(configs, config->Name()).has_value();
}

// Configs [bun, patty] contain the names [Patty], but not [patty, patty]: the first match erases
// the patty, and the second search finds nothing.
bool FoodItemComparer::Contains(const FoodItemConfigs& configs, const IngredientNames& names) {
    FoodItemConfigs unmatched = configs;
    for (const std::string& name : names) {
        const auto index = IndexOf(unmatched, name);
        if (!index) return false;
        unmatched.erase(unmatched.begin() + *index);
    }
    return !names.empty();
}

bool FoodItemComparer::AreEqual(const FoodItemConfigs& configs, const IngredientNames& names) {
    // With equal sizes, one entry used up per name leaves none over.
    return configs.size() == names.size() && Contains(configs, names);
}

// `whole` is a copy because matching erases from it. An empty `part` is covered by anything,
// unlike in Contains.
bool Covers(IngredientNames whole, const IngredientNames& part) {
    for (const std::string& name : part) {
        const auto match = std::ranges::find(whole, name);
        if (match == whole.end()) return false;
        whole.erase(match);
    }
    return true;
}

bool AreSameIngredients(const IngredientNames& first, const IngredientNames& second) {
    return std::ranges::is_permutation(first, second);
}

}  // namespace corvane::kitchen
