/*
 * Chooses the dishes of one level and deals out its orders among them. The constructor does all
 * the work in a fixed order: it reads the dishes that are open, drops some mains if there are too
 * many, then shares out the orders. The other methods only read the result, and those that give
 * one value per dish keep the order of the entries.
 */
#include "Menu.h"

#include <algorithm>
#include <numeric>

#include "engine/Engine.h"

namespace corvane::generate {

namespace {

constexpr int kMostMains = 4;
/// A dish stays on the menu for so many levels before it has to take turns with the others.
constexpr int kLevelsAsNovelty = 2;
constexpr float kShareOfSides = 0.4f;
constexpr float kWeightOfNovelty = 1.5f;

}  // namespace

Menu::Menu(const RestaurantTable& restaurant, int levelNo, int orderCount)
    : orderCount(orderCount) {
    for (const DishRow& dish : restaurant.dishes) {
        if (Entry entry = Read(dish, restaurant); entry.since <= levelNo) entries.push_back(entry);
    }
    // ShareOut takes the largest of the entries for each order, so there has to be at least one.
    if (entries.empty()) throw std::runtime_error(Format("Level {0} has no dish", levelNo));
    ThinOut(levelNo);
    ShareOut(levelNo);
}

Menu::Entry Menu::Read(const DishRow& dish, const RestaurantTable& restaurant) {
    Entry entry{.ingredients = {}, .since = dish.level, .isSide = dish.side};
    for (const std::string& id : Split(dish.of, ' ', true)) {
        const auto found = std::ranges::find(restaurant.ingredients, id, &IngredientRow::id);
        if (found == restaurant.ingredients.end()) {
            throw std::runtime_error(id + " is in a dish, but not among the ingredients");
        }
        // Points into the restaurant's own list, so the restaurant must outlive the menu and its
        // ingredients must not move.
        entry.ingredients.push_back(&*found);
        // A dish opens with its last ingredient: a dish of level 3 with an ingredient of level 5
        // comes in at 5.
        entry.since = std::max(entry.since, found->level);
    }
    return entry;
}

void Menu::ThinOut(int levelNo) {
    while (std::ranges::count(entries, false, &Entry::isSide) > kMostMains) {
        std::vector<std::size_t> familiar;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // A dish that came in at level 7 is new at 7 and 8, and can be dropped from 9 on.
            const bool isNew = levelNo < entries[i].since + kLevelsAsNovelty;
            if (!entries[i].isSide && !isNew) familiar.push_back(i);
        }
        // When every main is new, the menu stays longer than the limit.
        if (familiar.empty()) return;
        // The level number picks who sits out, so the choice shifts from level to level: at level
        // 12, with 5 familiar mains, index 2 goes.
        entries.erase(entries.begin() + familiar[levelNo % familiar.size()]);
    }
}

void Menu::ShareOut(int levelNo) {
    const auto sides = std::ranges::count(entries, true, &Entry::isSide);
    const auto mains = std::ssize(entries) - sides;
    const auto claimToNextOrder = [&](const Entry& entry) {
        const float weight = entry.isSide ? kShareOfSides / sides : (1 - kShareOfSides) / mains;
        const float claim = weight * (entry.since == levelNo ? kWeightOfNovelty : 1);
        // Dishes without an order come first, so each gets one if there are enough. After that a
        // claim shrinks with every order won. Two mains and a side, none of them new, share 10
        // orders as 3, 3 and 4.
        return std::pair(entry.orders == 0, claim / (entry.orders + 0.5f));
    };
    for (int n = 0; n < orderCount; ++n) {
        ++std::ranges::max_element(entries, {}, claimToNextOrder)->orders;
    }
}

Json Menu::Dishes() const {
    Json dishes = Json::Array();
    for (const Entry& entry : entries) {
        Json dish;
        for (const IngredientRow* ingredient : entry.ingredients) {
            dish["ingredients"].Push(Json::Object({{"id", ingredient->id}}));
        }
        dishes.Push(dish);
    }
    return dishes;
}

std::vector<int> Menu::OrderShares() const {
    std::vector<int> orders;
    for (const Entry& entry : entries) orders.push_back(entry.orders);
    return SharesOf(orders);
}

int Menu::Worth() const {
    int worth = 0;
    for (const Entry& entry : entries) {
        for (const IngredientRow* it : entry.ingredients) worth += entry.orders * it->price;
    }
    return worth;
}

std::vector<std::string> Menu::Earners() const {
    std::map<std::string, int> earnings;
    std::vector<std::string> ids;
    for (const Entry& entry : entries) {
        for (const IngredientRow* it : entry.ingredients) {
            if (!earnings.contains(it->id)) ids.push_back(it->id);
            earnings[it->id] += entry.orders * it->price;
        }
    }
    // The sort is stable, so ingredients that earn the same stay in menu order.
    std::ranges::stable_sort(ids, std::greater{}, [&](const auto& id) { return earnings[id]; });
    return ids;
}

std::vector<int> SharesOf(const std::vector<int>& counts) {
    const int total = std::reduce(counts.begin(), counts.end());
    std::vector<int> shares;
    // Each share is rounded by itself: 8, 10 and 2 give 40, 50 and 10, but three equal counts give
    // 33 each, 99 in all.
    for (const int count : counts) shares.push_back(RoundToInt(100.f * count / total));
    return shares;
}

}  // namespace corvane::generate
