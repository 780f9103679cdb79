/*
 * Builds the configuration of a restaurant, and of its calendar day, out of its tables and the
 * rows of a pace. Each row is first fitted to the restaurant, then a Menu shares its dishes among
 * the orders, and the goal, the time limit and the recommendations are worked out from those two.
 * The story's expected takings are added up in the same way to set the budget for upgrades, so a
 * change to Fitted, Menu or Takings moves the targets and the budget together.
 */
#include "Levels.h"

#include <algorithm>

#include "Menu.h"
#include "Upgrades.h"
#include "engine/Engine.h"

namespace corvane::generate {

namespace {

using level::CustomerType;
using level::MainGoalType;
using level::SubGoalType;

constexpr int kSpreadOfPatience = 6;
/// A time limit is the time in which the guests arrive, and this much for each dish.
constexpr float kSpareSecondsPerDish = 1.6f;
/// What tips and combos add to the prices for a good player.
constexpr float kExtrasFactor = 1.35f;
constexpr float kLikesPerGuest = 0.85f;
constexpr int kHardLevelPayFactor = 2;
/// What all upgrades cost, against a story's takings. Rewards and savings make up the rest.
constexpr float kFirstRestaurantBudget = 1.05f;
constexpr float kLaterRestaurantBudget = 1.4f;
constexpr float kAskPerRank = 0.01f;
/// A repeating level's target grows by this much in all, over so many passes.
constexpr float kRepeatGrowth = 0.15f;
constexpr int kRepeatPasses = 5;

/// Later restaurants are busier, and take the goals in another order.
PaceRow Fitted(PaceRow row, const RestaurantTable& restaurant, int levelNo) {
    // Rank 0 gets no extra guests, rank 1 gets one, rank 3 gets 1 + 3 / 2 = 2.
    const int moreGuests = restaurant.rank == 0 ? 0 : 1 + restaurant.rank / 2;
    // Keeps the dishes per guest about the same, and so must use the old guest count, before the
    // next line raises it. With 20 guests, 34 dishes and 2 more guests, 2 * 34 / 20 adds 3 dishes.
    // A row needs at least one guest.
    row.dishes += moreGuests * row.dishes / row.guests;
    row.guests += moreGuests;
    row.ask += kAskPerRank * restaurant.rank;
    row.gap = RoundToInt(row.gap * restaurant.slowness);
    row.patience = RoundToInt(row.patience * restaurant.slowness);
    // Hard levels and level 1 keep the goal that the pace gives them. The others move on by the
    // restaurant's rank, wrapping round at the last goal.
    if (!row.hard && levelNo > 1) {
        const auto goals = EnumValues<MainGoalType>();
        row.goal = goals[(static_cast<int>(row.goal) + restaurant.rank) % goals.size()];
    }
    for (const CustomerType type : restaurant.without) std::erase(row.specials, type);
    return row;
}

/// How many customers order one, two and three dishes.
std::vector<int> OrderSizes(const PaceRow& row) {
    // Everyone has one dish, and extra is what remains to hand out. Threes appear only once extra
    // passes half the guests. For 20 guests and 34 dishes, extra is 14, threes (14 - 10) / 2 = 2,
    // twos 14 - 4 = 10 and ones 8, which makes 8 + 20 + 6 = 34 dishes.
    const int extra = row.dishes - row.guests;
    const int threes = std::max(0, extra - row.guests / 2) / 2;
    const int twos = extra - 2 * threes;
    return {row.guests - twos - threes, twos, threes};
}

// The menu's worth is at base prices; the row's upgrades raise it in proportion, then the extras
// are put on top.
float Takings(const PaceRow& row, const Menu& menu) {
    return menu.Worth() * (1 + row.upgrades * kPriceGainPerUpgrade) * kExtrasFactor;
}

/// What a good player earns by the end of the story.
float StoryTakings(const RestaurantTable& restaurant, const Pace& pace) {
    float coins = 0;
    for (int levelNo = 1; levelNo <= std::ssize(pace.story); ++levelNo) {
        const PaceRow row = Fitted(pace.story[levelNo - 1], restaurant, levelNo);
        // The higher pay of a hard level counts towards the budget, but Target leaves it out.
        const int factor = row.hard ? kHardLevelPayFactor : 1;
        coins += factor * Takings(row, Menu(restaurant, levelNo, row.dishes));
    }
    return coins;
}

// The row's ask is the share of a good player's result that the goal demands. Dishes and likes are
// counted; any other goal is in coins, rounded to a multiple of 5: an ask of 0.8 on takings of 540
// is 432, so the target is 430.
int Target(const PaceRow& row, const Menu& menu) {
    if (row.goal == MainGoalType::Dishes) return RoundToInt(row.ask * row.dishes);
    if (row.goal == MainGoalType::Likes) return RoundToInt(row.ask * row.guests * kLikesPerGuest);
    return 5 * RoundToInt(row.ask * Takings(row, menu) / 5);
}

void AddRules(Json& level, const PaceRow& row) {
    // Counts the longest gap, as inTime runs from gap to gap + 1. For 20 guests, a gap of 5 and 34
    // dishes that is 120 + 54 = 174 seconds, which the timer rounds down to 170.
    const int seconds = row.guests * (row.gap + 1) + RoundToInt(row.dishes * kSpareSecondsPerDish);
    // Every type is written, with 0 for a rule that the row lacks, so that the two arrays stay in
    // step.
    for (const SubGoalType type : EnumValues<SubGoalType>()) {
        const int amount = type == SubGoalType::Timer ? seconds - seconds % 5 : 1;
        level["subGoalType"].Push(static_cast<int>(type));
        level["subGoalAmount"].Push(std::ranges::count(row.rules, type) > 0 ? amount : 0);
    }
}

void AddSpecials(Json& level, const PaceRow& row) {
    for (const CustomerType type : EnumValues<CustomerType>()) {
        // Repeats in the row are the count: a type listed twice is written once with 2, and one
        // not listed is left out.
        if (const auto count = std::ranges::count(row.specials, type)) {
            level["customerTypes"].Push(static_cast<int>(type));
            level["customerTypesCount"].Push(count);
        }
    }
}

Json Range(int least, int spread) {
    return Json::Object({{"Min", least}, {"Max", least + spread}});
}

Json GenerateLevel(const RestaurantTable& restaurant, const PaceRow& shape, int levelNo) {
    // From here on only the fitted row is used; the shape still has the numbers from before the
    // restaurant's rank and slowness.
    const PaceRow row = Fitted(shape, restaurant, levelNo);
    const Menu menu(restaurant, levelNo, row.dishes);
    Json level = Json::Object({{"levelNo", levelNo},
                               {"levelDifficulty", row.hard ? "Hard" : "Normal"},
                               {"mainGoalType", static_cast<int>(row.goal)},
                               {"mainGoalAmount", Target(row, menu)},
                               {"custCount", row.guests},
                               {"maxDishCount", row.dishes},
                               {"serveProb", ToJson(SharesOf(OrderSizes(row)))},
                               {"waitTime", Range(row.patience, kSpreadOfPatience)},
                               {"inTime", Range(row.gap, 1)},
                               {"dishes", menu.Dishes()},
                               {"orderProb", ToJson(menu.OrderShares())}});
    AddRules(level, row);
    AddSpecials(level, row);
    for (const ApplianceRow& appliance : restaurant.appliances) {
        if (appliance.level <= levelNo) level["recommendedAppliance"].Push(appliance.id);
    }
    level["recommendedDishIngredient"] = ToJson(menu.Earners());
    return level;
}

void MakeRepeating(Json& level) {
    // A target of 430 grows by 64 to 494, in steps of 64 / 5 = 12. The step is at least 1, since a
    // small target such as 20 grows by only 3, and 3 / 5 would be 0.
    const int target = level["mainGoalAmount"].AsInt();
    const int growth = static_cast<int>(target * kRepeatGrowth);
    level["goalAmountStartRange"] = target;
    level["goalAmountEndRange"] = target + growth;
    level["rangeMultiplier"] = std::max(1, growth / kRepeatPasses);
}

/// Weights of the upgrades on offer: a favourite comes up this many times as often.
constexpr int kFavouriteWeight = 3;
/// Enough items that at least three still have a level to give before the last wave.
constexpr int kFewestCalendarItems = 6;

// Offers whatever is open by the calendar's menu level, ingredients before appliances.
Json CalendarOffer(const RestaurantTable& restaurant) {
    const int level = restaurant.calendar.menuLevel;
    Json items = Json::Array({});
    const auto add = [&](const std::string& id) {
        const bool isFavourite = std::ranges::count(restaurant.calendar.favourites, id) > 0;
        items.Push(Json::Object({{"id", id}, {"weight", isFavourite ? kFavouriteWeight : 1}}));
    };
    for (const IngredientRow& row : restaurant.ingredients) {
        if (row.level <= level) add(row.id);
    }
    for (const ApplianceRow& row : restaurant.appliances) {
        if (row.level <= level) add(row.id);
    }
    if (items.Items().size() < kFewestCalendarItems) {
        throw std::runtime_error(Format("the calendar's level {0} opens fewer than {1} items",
                                        level, kFewestCalendarItems));
    }
    return Json::Object({{"upgradeItems", items}});
}

}  // namespace

Json GenerateCalendarDay(const RestaurantTable& restaurant, const WavePace& pace) {
    const int level = restaurant.calendar.menuLevel;
    if (level < 1 || pace.waves.empty()) throw std::runtime_error("the calendar needs its waves");
    Json day = Json::Object({});
    // All waves share one level number, so they differ only by their rows. Each wave adds one
    // entry to both lists, which keeps them matched by index.
    for (const PaceRow& row : pace.waves) {
        day["levelsData"].Push(GenerateLevel(restaurant, row, level));
        day["recommendedUpgrades"].Push(CalendarOffer(restaurant));
    }
    return day;
}

Json GenerateRestaurant(const RestaurantTable& restaurant, const Pace& pace) {
    const float share = restaurant.rank == 0 ? kFirstRestaurantBudget : kLaterRestaurantBudget;
    // The story's takings are needed before the street is put together, as both upgrade tables are
    // made from this one budget.
    const float budget = share * StoryTakings(restaurant, pace);
    Json street = Json::Object({{"name", restaurant.name},
                                {"id", restaurant.id},
                                {"streetIngredientCodes", IngredientUpgrades(restaurant, budget)},
                                {"appliances", ApplianceUpgrades(restaurant, budget)},
                                {"recommendations", Recommendations(restaurant)}});
    // Numbering runs on from the story into the repeating levels: after 40 story levels the first
    // repeating one is 41.
    int levelNo = 0;
    for (const PaceRow& row : pace.story) {
        street["levelsData"].Push(GenerateLevel(restaurant, row, ++levelNo));
    }
    for (const PaceRow& row : pace.repeating) {
        Json level = GenerateLevel(restaurant, row, ++levelNo);
        MakeRepeating(level);
        street["infinteLevelsData"].Push(level);
    }
    return Json::Object({{"streetsData", Json::Array({street})}});
}

}  // namespace corvane::generate
