#include "game/events/merge/board/Probability.h"

#include "support/Scene.h"

namespace corvane::merge {
namespace {

using Dishes = std::vector<Dish>;

long long Customers(const AskProbabilitySystem::Plan& plan, int orderCount) {
    for (const DishCount& entry : plan.customerWithOrderCount)
        if (entry.orderCount == orderCount) return entry.numOfCustomer;
    return -1;
}

TEST(MergeOrderPlan, SharesRoundHalvesToEvenInSinglePrecision) {
    const struct {
        long long total;
        int percent;
        long long share;
    } rows[] = {{5, 50, 2}, {7, 50, 4}, {3, 50, 2}, {17, 60, 10}, {17, 40, 7}, {10, 0, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(ShareOf(row.total, row.percent), row.share) << row.total << " at " << row.percent;
    }
}

TEST(MergeOrderPlan, MakesTheWorkedExampleDishByDish) {
    AskProbabilitySystem plan(10, {{1, 50}, {2, 30}, {3, 20}}, {{{"B", 1}, 40}, {{"A", 2}, 60}});
    const auto result = plan.GetDishesForOrder(12);
    EXPECT_EQ(Customers(result, 1), 5);
    EXPECT_EQ(Customers(result, 2), 3);
    EXPECT_EQ(Customers(result, 3), 2);
    EXPECT_EQ(result.maxDishesAsPerProbability, 17);
    EXPECT_EQ(result.maxDishesAsPerDesignData, 12);
    Dishes expected(10, Dish{"A", 2});
    expected.insert(expected.end(), 7, Dish{"B", 1});
    EXPECT_EQ(result.orderDishes, expected);
}

TEST(MergeOrderPlan, TopsUpARoundingGapFromTheLikeliestButKeepsASurplus) {
    // 2.5 and 2.5 round to 2 and 2: the missing customer goes to the first of the sorted sizes.
    AskProbabilitySystem gap(5, {{1, 50}, {2, 50}}, {{{"A", 1}, 100}});
    const auto topped = gap.GetDishesForOrder(0);
    EXPECT_EQ(Customers(topped, 1) + Customers(topped, 2), 5);
    EXPECT_EQ(topped.orderDishes.size(), static_cast<size_t>(topped.maxDishesAsPerProbability));

    // 1.5 rounds to 2 twice: four customers for three, and nothing is taken back.
    AskProbabilitySystem surplus(3, {{1, 50}, {2, 50}}, {{{"A", 1}, 100}});
    const auto kept = surplus.GetDishesForOrder(0);
    EXPECT_EQ(Customers(kept, 1), 2);
    EXPECT_EQ(Customers(kept, 2), 2);
    EXPECT_EQ(kept.maxDishesAsPerProbability, 6);
}

TEST(MergeOrderPlan, ARevivesCustomersComeBehindThePlanAlreadyMade) {
    AskProbabilitySystem plan(2, {{1, 100}}, {{{"A", 1}, 100}});
    EXPECT_EQ(plan.GetDishesForOrder(2).orderDishes.size(), 2u);
    const auto more = plan.AddAdditionalCustomers(2);
    EXPECT_EQ(more.customerWithOrderCount.size(), 2u);
    EXPECT_EQ(more.maxDishesAsPerProbability, 6) << "two for the first plan, four for the new";
}

TEST(MergeMergeChecker, FindsWhatPairsCanBecome) {
    const struct {
        Dishes board;
        Dish target;
        bool producible;
    } rows[] = {
        {{{"A", 0}, {"A", 0}, {"A", 1}}, {"A", 2}, true},
        {{{"A", 1}}, {"A", 2}, false},
        {{{"A", 2}}, {"A", 2}, true},
        {{{"A", 0}, {"B", 0}}, {"A", 1}, false},
        {{{"A", 3}}, {"A", 2}, false},
        {{{"A", 0}, {"A", 0}, {"A", 0}, {"A", 0}}, {"A", 2}, true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(
            ItemMergerChecker::ShouldGetItemFromMerge(row.board, row.target.id, row.target.level),
            row.producible)
            << ToJson(row.board).Dump() << " to " << row.target.level;
    }
}

TEST(MergeSpawnChoice, GivesTheMissingOrderOneLevelBelowAndThenCountsItAsComing) {
    Random::Seed(3);
    GenerationProbabilitySystem spawn({1, 0}, {{{"X", 0}, 100}});
    const Dishes asked{{"A", 2}};
    const Dish first = spawn.GetDishToGenerate(&asked, {{"A", 1}});
    EXPECT_EQ(first, (Dish{"A", 1}));
    EXPECT_TRUE(spawn.CanServeOrMergeItem({"A", 2}) == false);
    spawn.GetDishToGenerate(&asked, {{"A", 1}, first});
    EXPECT_TRUE(spawn.CanServeOrMergeItem({"A", 2})) << "two of level 1 make it";
}

TEST(MergeSpawnChoice, WithoutCustomersOrTicketsPicksFromTheListNeverBelowZero) {
    Random::Seed(5);
    GenerationProbabilitySystem spawn({0, 0}, {{{"A", 0}, 10}, {{"B", 3}, 90}});
    const Dishes asked{{"C", 4}};
    for (int i = 0; i < 20; ++i) {
        const Dish dish = spawn.GetDishToGenerate(i % 2 ? &asked : nullptr, {});
        EXPECT_TRUE(dish == (Dish{"A", 0}) || dish == (Dish{"B", 2})) << dish.id << dish.level;
    }
    GenerationProbabilitySystem empty({1, 1}, {});
    EXPECT_TRUE(empty.GetDishToGenerate(nullptr, {}).id.empty());
}

TEST(MergeSpawnChoice, AlternatesOrderAndOtherDishesOverABag) {
    Random::Seed(11);
    GenerationProbabilitySystem spawn({2, 2}, {{{"X", 1}, 100}});
    const Dishes asked{{"A", 1}};
    int ordered = 0;
    for (int i = 0; i < 8; ++i) ordered += spawn.GetDishToGenerate(&asked, {}).id == "A";
    EXPECT_EQ(ordered, 4) << "each bag spends its two tickets of each";
}

}  // namespace
}  // namespace corvane::merge
