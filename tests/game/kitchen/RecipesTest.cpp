/*
 * Tests the rules that decide what may go together on a plate: dish verification, the choice
 * between several dishes, list comparison and the lookup of a dish prefab. The recipes come from a
 * small menu with one-letter ingredients, so a string such as "AAB" stands for a list of items.
 * Each test that loads from the menu installs it first, because Configs looks the letters up among
 * the loaded content.
 */
#include "KitchenTest.h"
#include "game/kitchen/content/RestaurantAddressableData.h"
#include "game/kitchen/items/FoodItemComparer.h"
#include "game/kitchen/logic/AddToDishLogic.h"

namespace corvane::kitchen {
namespace {

// Stack asks for two A or one E first, then takes up to two B, then C. Sundae has a closing group
// and a mandatory last layer. AB and AC share A, so the first item alone can't tell them apart.
constexpr const char* kMenu = R"({"$assets": {
  "A": {"$type": "IngredientSO"}, "B": {"$type": "IngredientSO"}, "C": {"$type": "IngredientSO"},
  "D": {"$type": "IngredientSO"}, "E": {"$type": "IngredientSO"},
  "Layered": {"$type": "StackedDishVerificationLogicSO"},
  "Closing": {"$type": "StackedDishVerificationForSubsetLogicSO"},
  "Stack": {"$type": "StackedDishSO", "layers": [
    {"mandatory": true, "groups": [{"items": "A A", "min": 2}, {"items": "E"}]},
    {"groups": [{"items": "B B B", "max": 2}]},
    {"groups": [{"items": "C"}]}]},
  "Sundae": {"$type": "StackedDishSO", "layers": [
    {"mandatory": true, "groups": [{"items": "A A"}]},
    {"groups": [{"items": "B", "closes": true}, {"items": "C"}]},
    {"mandatory": true, "groups": [{"items": "D"}]}]},
  "AB": {"$type": "StackedDishSO", "layers": [{"groups": [{"items": "A B"}]}]},
  "AC": {"$type": "StackedDishSO", "layers": [{"groups": [{"items": "A C"}]}]}}})";

/// One item for each letter.
FoodItemConfigs Configs(std::string_view letters) {
    FoodItemConfigs configs;
    for (const char letter : letters)
        configs.push_back(Resources::Load<FoodItemSO>(std::string(1, letter)));
    return configs;
}

TEST(Recipes, AcceptTheBeginningsOfADish) {
    test::UseContent({{"Menu.json", kMenu}});
    // Each case pairs a verification logic with a dish. Valid lists are beginnings that can still
    // grow into the dish, so an unfinished one counts too, even the empty one.
    const struct {
        const char* check;
        const char* dish;
        std::vector<const char*> valid;
        std::vector<const char*> invalid;
    } cases[] = {
        {"Layered",
         "Stack",
         {"", "A", "AABBC", "AAC", "EB"},
         {"B", "AB", "AAA", "AABBB", "AACB", "ECD"}},
        {"Closing", "Sundae", {"", "A", "AB", "ABC", "AD"}, {"B", "AA", "AC", "ABD"}},
    };
    for (const auto& [check, dish, valid, invalid] : cases) {
        const auto logic = Resources::Load<DishVerificationLogicSO>(check);
        const auto recipe = Resources::Load<DishSO>(dish);
        for (const char* items : valid)
            EXPECT_TRUE(logic->IsFoodItemListValidForDish(Configs(items), recipe))
                << dish << " " << items;
        for (const char* items : invalid)
            EXPECT_FALSE(logic->IsFoodItemListValidForDish(Configs(items), recipe))
                << dish << " " << items;
    }
}

TEST(Recipes, ItemsLieLooseUntilOnlyOneDishFits) {
    test::UseContent({{"Menu.json", kMenu}});
    const auto root = test::Spawn(R"(
      <Object with="Plate DishMakingAddToPlateLogic" allowedFoodItemConfigList="AB AC">
        <DishCreator name="dishCreator" active="false">
          <Repeat each="AB AC">
            <Dish config="$i" with="AddToStackedDishLogic" stackedDishVerificationLogic="Layered"/>
          </Repeat>
        </DishCreator>
        <Repeat each="A B C"><Ingredient name="$i" config="$i"/></Repeat>
      </Object>)");
    const auto logic = root->GetComponent<AddToPlateLogic>();
    // A reference and not a copy, so the checks below see each change to the plate.
    const FoodItems& held = logic->GetPlate()->foodItemList;
    ASSERT_TRUE(logic->TryAdd(root->Find("A")));
    // A fits both dishes, so it stays a loose item.
    EXPECT_EQ(NamesOf(ConfigsOf(held)), IngredientNames{"A"});
    ASSERT_TRUE(logic->TryAdd(root->Find("C")));
    // C rules out AB. The two loose items are replaced by a single one, the dish AC, which then
    // has no place for B.
    EXPECT_EQ(NamesOf(ConfigsOf(held)), IngredientNames{"AC"});
    EXPECT_FALSE(logic->TryAdd(root->Find("B")));
}

TEST(FoodItemComparer, CountsEachEntryOnceAndIgnoresCase) {
    test::UseContent({{"Menu.json", kMenu}});
    // The spare A does no harm: containing means that every wanted name finds an item of its own.
    EXPECT_TRUE(FoodItemComparer::Contains(Configs("AAB"), IngredientNames{"b", "A"}));
    // One A can't answer for two.
    EXPECT_FALSE(FoodItemComparer::Contains(Configs("AB"), IngredientNames{"A", "A"}));
    EXPECT_TRUE(FoodItemComparer::AreEqual(Configs("AB"), IngredientNames{"B", "A"}));
    // Two empty lists do not count as equal.
    EXPECT_FALSE(FoodItemComparer::AreEqual(Configs(""), IngredientNames{}));
}

TEST(RestaurantAddressableData, PicksADishByTheLevelOfItsMainIngredient) {
    const auto table = Resources::Create<RestaurantAddressableData>();
    // One dish made of A and B, with A as its main ingredient and one prefab for each level of A,
    // counted from 0.
    table->detailsCollection = {{{"A", "B"}, "A", {Template<>("plain"), Template<>("fine")}}};
    // There is no upgrade item for A yet, hence no level to choose by.
    EXPECT_FALSE(table->Addressable({"B", "A"}));
    TestUpgrades::Give("A", 1);
    // Level 1 picks the second prefab, whatever the order of the ingredients asked for.
    EXPECT_EQ(table->Addressable({"B", "A"}).Path(), "fine");
    EXPECT_FALSE(table->Addressable({"A"}));
    // Level 2 lies past the end of the two prefabs and gives none, rather than the last one.
    TestUpgrades::Give("A", 2);
    EXPECT_FALSE(table->Addressable({"B", "A"}));
}

}  // namespace
}  // namespace corvane::kitchen
