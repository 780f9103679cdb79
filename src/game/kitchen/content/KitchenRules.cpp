/*
 * Checks game content: each restaurant listed in the kitchen tables must be able to make and show
 * what its levels order. For each entry, CheckKitchen reads the world and restaurant numbers from
 * the id, finds the street with its levels, and tests every distinct order against a KitchenMenu
 * and the callout's looks. Problems go to the report under the path of the kitchen's prefab.
 */
#include <cstdio>
#include <set>

#include "game/core/kitchen/RestaurantKitchenPrefabScriptableObject.h"
#include "game/core/level/StreetData.h"
#include "game/kitchen/content/KitchenMenu.h"
#include "game/kitchen/looks/FoodItemPrefabLoaderCallout.h"
#include "game/persistence/level/ServedStreets.h"

namespace corvane::kitchen {

namespace {

// Gathers from both lists of levels. The set keeps an order that many dishes share from being
// checked and reported repeatedly.
std::set<IngredientNames> OrdersOf(const level::StreetData& restaurant) {
    std::set<IngredientNames> orders;
    for (const auto* levels : {&restaurant.levelsData, &restaurant.infinteLevelsData}) {
        for (const level::LevelData& level : *levels) {
            for (const level::Dish& dish : level.dishes) orders.insert(dish.IngredientIds());
        }
    }
    return orders;
}

void CheckKitchen(const RestaurantPrefabDetails& details, ContentReport& report) {
    const ContentPlace place{details.prefab.Path() + ".xml"};
    unsigned world = 0;
    unsigned restaurant = 0;
    // sscanf returns how many numbers it read: \"W2R3\" gives 2, with world 2 and restaurant 3,
    // while \"W2\" gives 1 and is reported.
    if (std::sscanf(details.id.c_str(), "W%uR%u", &world, &restaurant) != 2) {
        return report.Error(place, "\"" + details.id + "\" is no restaurant id like W1R2");
    }
    const Ref<GameObject> kitchen = details.prefab.Root();
    const KitchenMenu menu(kitchen);
    const auto callout = kitchen->GetComponent<FoodItemPrefabLoaderCallout>();
    const auto street = persistence::ServedStreet(world, restaurant);
    if (!street) return report.Error(place, "There are no levels for " + details.id);
    for (const auto& order : OrdersOf(*street)) {
        const std::string name = Join(order, "+");
        // The two checks are independent, so one order can be reported both as impossible to make
        // and as having no look.
        if (!menu.CanMake(order)) report.Error(place, "The kitchen cannot make the order " + name);
        if (!callout->FindLook(order)) report.Error(place, "The order " + name + " has no look");
    }
}

/// Whatever a restaurant's customers can order, its kitchen can make and their bubbles can show.
const ContentRule everyOrderCanBeServed(
    [](ContentReport& report) {
        for (const auto& table : Resources::LoadAll<RestaurantKitchenPrefabScriptableObject>()) {
            for (const auto& details : table->restaurants) CheckKitchen(details, report);
        }
    },
    {"WorldData"});

}  // namespace

}  // namespace corvane::kitchen
