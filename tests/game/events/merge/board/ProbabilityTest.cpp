/*
 * Checks the helpers behind the merge board: whether dishes can merge up to a target, and which
 * dish the spawner gives next. The spawner remembers what it was last shown and draws at random,
 * so its tests seed the generator first and depend on the order of their calls.
 */
#include "game/events/merge/board/Probability.h"

#include "support/Scene.h"

namespace corvane::merge {
namespace {

using Dishes = std::vector<Dish>;

TEST(MergeMergeChecker, FindsWhatPairsCanBecome) {
    // Two equal dishes make one of the next level, so four of level 0 give two of level 1 and then
    // one of level 2. A dish above the target does not count as the target.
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
    // The answer turns true only after a call whose board holds both dishes of level 1.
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
    // Two and two tickets make a bag of four, so eight draws are two whole bags.
    for (int i = 0; i < 8; ++i) ordered += spawn.GetDishToGenerate(&asked, {}).id == "A";
    EXPECT_EQ(ordered, 4) << "each bag spends its two tickets of each";
}

}  // namespace
}  // namespace corvane::merge
