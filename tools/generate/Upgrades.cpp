/*
 * Splits a restaurant's coin budget among its ingredients and appliances and builds the upgrade
 * tables from the shares. Each row gets a weight from its price and level, and its part of the
 * total weight is its part of the budget, which is then divided between two steps. Terms holds
 * these costs and delivery times, Item writes what both kinds of row share, and each table
 * function adds its own lists. The recommendations use neither budget nor weights, just the level
 * of each row.
 */
#include "Upgrades.h"

#include <algorithm>

#include "engine/Engine.h"

namespace corvane::generate {

namespace {

// Lists per upgrade level have one entry more than this, as entry 0 is the state before any
// upgrade. The coin list in Terms and the two SKU ids in Item are written out for two steps, so
// they must change along with it.
constexpr int kMaxUpgrade = 2;
constexpr int kSecondStepFactor = 4;
/// What comes in a level later costs as much more as if its price were this much higher.
constexpr float kPricePerLevel = 0.35f;
/// An appliance costs as much as an ingredient of this many times the average price.
constexpr float kApplianceFactor = 1.8f;
constexpr int kGemsForLastApplianceStep = 2;
constexpr int kMinutesForLastStep = 2;
constexpr int kLevelsBetweenSteps = 8;

// The second parameter is unused, but it lets the templated Terms call either overload in the same
// way.
float Weight(const IngredientRow& row, const RestaurantTable&) {
    return row.price + row.level * kPricePerLevel;
}

// An appliance has no price of its own, so the ingredients' average stands in: prices of 10 and 20
// give 1.8 * 15 = 27, before the addition for its level.
float Weight(const ApplianceRow& row, const RestaurantTable& restaurant) {
    float prices = 0;
    for (const IngredientRow& ingredient : restaurant.ingredients) prices += ingredient.price;
    return kApplianceFactor * prices / restaurant.ingredients.size() + row.level * kPricePerLevel;
}

float TotalWeight(const RestaurantTable& restaurant) {
    float total = 0;
    for (const auto& row : restaurant.ingredients) total += Weight(row, restaurant);
    for (const auto& row : restaurant.appliances) total += Weight(row, restaurant);
    return total;
}

/// What each upgrade level costs, and how long it takes to arrive.
struct Terms {
    template <class Row>
    Terms(const Row& row, const RestaurantTable& restaurant, float budget) {
        const float bothSteps = budget * Weight(row, restaurant) / TotalWeight(restaurant);
        // The first step takes one fifth of the share and the second four fifths. Rounding to tens
        // makes the sum approximate: a share of 1000 gives 200 and 800, but 130 gives 30 and 120.
        const int first = 10 * RoundToInt(bothSteps / (1 + kSecondStepFactor) / 10);
        coins = {0, first, first * kSecondStepFactor};
        minutes.back() = kMinutesForLastStep + restaurant.rank;
    }

    std::vector<int> coins;
    std::vector<int> gems = std::vector(kMaxUpgrade + 1, 0);
    // Copies the zeros of gems, so it must stay declared after it: members are initialised in
    // order of declaration.
    std::vector<int> minutes = gems;
};

/// What ingredients and appliances share.
template <class Row>
Json Item(const Row& row, const Terms& terms) {
    return Json::Object({{"id", row.id},
                         {"name", row.name},
                         {"itemKey", "Upgrade" + row.id},
                         {"maxUpgrade", kMaxUpgrade},
                         {"unlockLevel", row.level},
                         {"AndroidSkuId", Json::Array({"instant_upgrade_1", "instant_upgrade_2"})},
                         {"deliveryTime", ToJson(terms.minutes)},
                         {"gCCost", ToJson(terms.coins)},
                         {"pCCost", ToJson(terms.gems)}});
}

// An empty list means that the appliance lacks this property and becomes zeros. Any other wrong
// length stops the run, naming the row.
std::vector<int> PerUpgrade(const std::vector<int>& values, const std::string& id) {
    if (values.empty()) return std::vector(kMaxUpgrade + 1, 0);
    if (values.size() == kMaxUpgrade + 1) return values;
    throw std::runtime_error(Format("{0} needs {1} values in each list", id, kMaxUpgrade + 1));
}

}  // namespace

Json IngredientUpgrades(const RestaurantTable& restaurant, float budget) {
    Json items = Json::Array();
    for (const IngredientRow& row : restaurant.ingredients) {
        Json item = Item(row, Terms(row, restaurant, budget));
        for (int step = 0; step <= kMaxUpgrade; ++step) {
            // The gain is rounded up and is at least the step number, so even the cheapest
            // ingredient rises each time: a price of 5 gives 5, 8, 10 and a price of 1 gives 1, 2,
            // 3.
            const int gain = static_cast<int>(std::ceil(row.price * kPriceGainPerUpgrade * step));
            item["price"].Push(row.price + std::max(gain, step));
        }
        items.Push(item);
    }
    return items;
}

Json ApplianceUpgrades(const RestaurantTable& restaurant, float budget) {
    Json items = Json::Array();
    for (const ApplianceRow& row : restaurant.appliances) {
        Terms terms(row, restaurant, budget);
        terms.gems.back() = kGemsForLastApplianceStep;
        terms.minutes[1] = row.firstStepMinutes;
        // The waived coins are not moved to the second step, which keeps its cost.
        if (row.firstStepIsFree) terms.coins[1] = 0;
        // Item turns the terms into JSON, so every change to them has to come before this call.
        Json item = Item(row, terms);
        item["capacity"] = ToJson(PerUpgrade(row.capacity, row.id));
        item["prepTime"] = ToJson(PerUpgrade(row.prepTime, row.id));
        item["burnTime"] = ToJson(std::vector(kMaxUpgrade + 1, row.burnTime));
        items.Push(item);
    }
    return items;
}

Json Recommendations(const RestaurantTable& restaurant) {
    std::vector<std::pair<int, std::string>> items;
    for (const auto& row : restaurant.appliances) items.emplace_back(row.level, row.id);
    for (const auto& row : restaurant.ingredients) items.emplace_back(row.level, row.id);
    // A stable sort keeps appliances ahead of ingredients that share their level, and table order
    // within each kind.
    std::ranges::stable_sort(items, {}, [](const auto& item) { return item.first; });

    Json rows = Json::Array();
    for (int step = 1; step <= kMaxUpgrade; ++step) {
        for (const auto& [level, id] : items) {
            // An item of level 3 is suggested at level 4 and again at level 12. Rows are grouped
            // by step, so levelNo can drop where the second group begins.
            const int levelNo = level + 1 + (step - 1) * kLevelsBetweenSteps;
            rows.Push(Json::Object({{"levelNo", levelNo}, {"id", id}, {"upgradeLevel", step}}));
        }
    }
    return rows;
}

}  // namespace corvane::generate
