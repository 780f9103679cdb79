/*
 * Answers questions about a level's sub-goals, converts dishes to and from ingredient ids, and
 * builds the menu from a compact text.
 */
#include "game/core/level/LevelData.h"

#include "engine/support/Strings.h"

namespace corvane::level {

std::string GetAnalyticsName(SubGoalType type) {
    switch (type) {
        case SubGoalType::DontLoseCustomer: return "no_customer_failure";
        case SubGoalType::DontTrash: return "no_trash";
        case SubGoalType::DontBurn: return "no_burn";
        case SubGoalType::Timer: return "time_limit";
    }
    // Reached only by a value outside the named types, which is then reported as its number.
    return std::to_string(static_cast<int>(type));
}

Dish Dish::FromIds(const std::vector<std::string>& ingredientIds) {
    Dish dish;
    for (const std::string& id : ingredientIds) dish.ingredients.emplace_back().id = id;
    return dish;
}

std::vector<std::string> Dish::IngredientIds() const {
    std::vector<std::string> ids;
    for (const StreetIngredientCode& ingredient : ingredients) ids.push_back(ingredient.id);
    return ids;
}

int LevelData::GetSubGoalAmount(SubGoalType subGoal) const {
    // The two lists are paired by index, so the shorter one sets the limit. The first entry of a
    // type wins.
    for (std::size_t i = 0; i < subGoalType.size() && i < subGoalAmount.size(); ++i) {
        if (subGoalType[i] == subGoal) return subGoalAmount[i];
    }
    return 0;
}

bool LevelData::HasSubGoal(SubGoalType subGoal) const {
    const int amount = GetSubGoalAmount(subGoal);
    // The timer's amount is in seconds, so any positive value counts; the other rules are on only
    // at exactly 1.
    return subGoal == SubGoalType::Timer ? amount > 0 : amount == 1;
}

void LevelData::CreateDish(std::string_view product) {
    dishes.clear();
    // Commas part dishes and underscores part ingredients: "Bun_Patty,Cola" gives one dish of Bun
    // and Patty, then one of Cola. The order matters because `orderProb` is matched to `dishes` by
    // position.
    for (const auto& piece : engine::Split(product, ',')) {
        const auto ids = engine::Split(piece, '_');
        dishes.push_back(Dish::FromIds({ids.begin(), ids.end()}));
    }
}

}  // namespace corvane::level
