#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Fields.h"
#include "game/core/level/LevelTypes.h"

namespace corvane::generate {

/// Something that can be part of an order.
struct IngredientRow {
    std::string id;
    std::string name;
    int level = 1;  ///< the level that brings it in
    int price = 0;  ///< before any upgrade
    FIELDS(id, name, level, price)
};

/// A station that can be upgraded. Its lists have one entry per upgrade level.
struct ApplianceRow {
    std::string id;
    std::string name;
    int level = 1;
    std::vector<int> capacity;
    std::vector<int> prepTime;
    int burnTime = 0;
    bool firstStepIsFree = false;  ///< these two serve the shop's tutorial
    int firstStepMinutes = 0;
    FIELDS(id, name, level, capacity, prepTime, burnTime, firstStepIsFree, firstStepMinutes)
};

/// Something that a customer may order.
struct DishRow {
    std::string of;  ///< ingredient ids, parted by spaces
    int level = 0;   ///< to bring it in later than its ingredients
    bool side = false;
    FIELDS(of, level, side)
};

/// What a calendar day in a restaurant plays.
struct CalendarTable {
    int menuLevel = 0;                    ///< the story level whose kitchen and menu the waves use
    std::vector<std::string> favourites;  ///< offered before the waves more often than the rest
    FIELDS(menuLevel, favourites)
};

/// All that is written by hand about a restaurant's levels.
struct RestaurantTable {
    std::string id;
    std::string name;
    int rank = 0;        ///< its place in the campaign, from 0
    float slowness = 1;  ///< stretches patience and the gaps between arrivals
    std::vector<level::CustomerType> without;
    std::vector<IngredientRow> ingredients;
    std::vector<ApplianceRow> appliances;
    std::vector<DishRow> dishes;
    CalendarTable calendar;
    FIELDS(id, name, rank, slowness, without, ingredients, appliances, dishes, calendar)
};

/// The shape of one level, in every restaurant.
struct PaceRow {
    int guests = 0;
    int dishes = 0;
    int gap = 0;       ///< the fewest seconds between two arrivals
    int patience = 0;  ///< the fewest seconds that a customer waits
    level::MainGoalType goal = level::MainGoalType::Coins;
    float ask = 0;       ///< the target, as a share of what a good player gets
    float upgrades = 0;  ///< the upgrade level that such a player has by now, on average
    std::vector<level::SubGoalType> rules;
    std::vector<level::CustomerType> specials;  ///< one entry per customer
    bool hard = false;
    FIELDS(guests, dishes, gap, patience, goal, ask, upgrades, rules, specials, hard)
};

/// The shape of a calendar day, in every restaurant: one row per wave, the boss's last.
struct WavePace {
    std::vector<PaceRow> waves;
    FIELDS(waves)
};

/// How a restaurant's levels grow.
struct Pace {
    std::vector<PaceRow> story;
    std::vector<PaceRow> repeating;
    FIELDS(story, repeating)
};

}  // namespace corvane::generate
