#pragma once

#include "Tables.h"
#include "engine/support/Json.h"

namespace corvane::generate {

/// The dishes of one level, and how often each is ordered.
class Menu {
public:
    Menu(const RestaurantTable& restaurant, int levelNo, int orderCount);

    engine::Json Dishes() const;
    /// In percent, one entry per dish.
    std::vector<int> OrderShares() const;
    /// What all orders fetch together, before any upgrade.
    int Worth() const;
    /// The ingredients on it, those that earn the most first.
    std::vector<std::string> Earners() const;

private:
    struct Entry {
        std::vector<const IngredientRow*> ingredients;
        int since = 0;  ///< the level that brings it in
        bool isSide = false;
        int orders = 0;
    };

    static Entry Read(const DishRow& dish, const RestaurantTable& restaurant);
    void ThinOut(int levelNo);
    void ShareOut(int levelNo);

    std::vector<Entry> entries;
    int orderCount;
};

/// Percentages from which the game's rounding gives back exactly these counts.
std::vector<int> SharesOf(const std::vector<int>& counts);

}  // namespace corvane::generate
