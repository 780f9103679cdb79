/*
 * Runs dishes and drinks through the ovens, boards, makers and portion plates of a kitchen built
 * for these tests. The markup wires the stations together: trays feed a board or an oven, and each
 * oven passes its food on to a plate, a rack or a cup. SetUp opens that kitchen for every test,
 * and the tests then tap stations, run the level clock and compare what each station holds. A step
 * often relies on the state the one before it left behind.
 */
#include "KitchenTest.h"
#include "game/kitchen/content/KitchenMenu.h"

namespace corvane::kitchen {
namespace {

// Every station that the grill lacks, with the grill's food and pictures.
constexpr const char* kSampler = R"(
<Kitchen backdrop="grill-backdrop" counter="grill-counter" plates="plate1 plate2">
  <BoardFood slot="pantry" item="Bun"/>
  <BoardFood slot="pantry" item="Pty"/>
  <Food slot="pantry" item="Let"/>
  <Food slot="pantry" item="Fry" name="platedFry"/>
  <Repeat slot="pantry" each="Tom Chs Fry Cola"><CookedFood item="$i" appliance="none"/></Repeat>
  <Recipes slot="pantry"><Recipe dish="Burger"/></Recipes>
  <Recipes slot="pantry" name="rawRecipes"><Recipe dish="Burger" status="Raw"/></Recipes>
  <Recipes slot="pantry" name="ovenRecipes"><BakedRecipe dish="Burger" appliance="none"/></Recipes>
  <FoodLook slot="looks" of="Fry" art="grill-food/fries"/>
  <FoodLook slot="looks" of="Cola" art="grill-food/cola"/>
  <DishLook slot="looks" of="Bun Pty Let Tom Chs">
    <Repeat each="Bun Pty Let Tom Chs"><FoodLayer of="$i" art="grill-food/patty" rise="20"/></Repeat>
  </DishLook>

  <Tray item="Bun" pos="-800,450"/>
  <Tray item="Pty" pos="-570,450"/>
  <Tray item="Let" pos="-340,450"/>
  <SharedTap name="both" stations="trayBun trayPty" upgrade="none" art="grill-stations/rack" pos="-400,-400"/>
  <Tray item="Tom" pos="-110,450" feeds="oven"/>
  <PreparationBoard name="board" dishes="Burger" recipes="rawRecipes" upgrade="none" art="grill-stations/rack" pos="120,450"/>
  <DishPlate name="plate1" dishes="Burger" upgrade="none" art="grill-stations/plate" pos="350,450"/>
  <DishPlate name="plate2" dishes="Burger" upgrade="none" art="grill-stations/plate" pos="580,450"/>
  <DishOven name="dishOven" dishes="Burger" recipes="ovenRecipes" upgrade="none" art="grill-stations/rack" pos="-800,220">
    <ApplianceUnit/>
  </DishOven>
  <TrayOven name="trayOven" item="Tom" capacity="2" upgrade="none" art="grill-stations/rack" pos="-500,220">
    <ApplianceUnit/>
  </TrayOven>
  <BatchOven name="batchOven" item="Chs" to="rack" capacity="4" upgrade="none" art="grill-stations/rack" pos="-220,220">
    <ApplianceUnit/><ApplianceUnit/>
  </BatchOven>
  <IngredientPlate name="rack" item="Chs" oven="batchOven" art="grill-stations/rack" pos="30,220">
    <Object name="first"/><Object name="second"/>
  </IngredientPlate>
  <BatchOven name="servingOven" item="Fry" to="fryPlate" serves="one" capacity="2" upgrade="none" art="grill-stations/rack" pos="280,220">
    <ApplianceUnit/>
  </BatchOven>
  <ItemPlate name="fryPlate" items="Fry" plated="platedFry" upgrade="none" art="grill-stations/rack" pos="530,220"/>
  <ItemPlate name="cup" items="Cola" upgrade="none" art="grill-stations/rack" pos="780,220"/>
  <FoodMaker name="maker" item="Cola" to="cup" upgrade="none" art="grill-stations/rack" pos="820,450"><ApplianceUnit/></FoodMaker>
  <Fridge name="fridge" item="Cola" to="cup" capacity="2" upgrade="none" art="grill-stations/rack" y="-400"><ApplianceUnit/></Fridge>
  <PlainOven name="plainOven" item="Cola" to="cup" upgrade="none" art="grill-stations/rack" pos="400,-400"><ApplianceUnit/></PlainOven>
</Kitchen>)";

class Stations : public KitchenTest {
protected:
    void SetUp() override { Open(kSampler); }
    // Leaves a baked bun and patty on a plate: both trays fill the board through the shared tap,
    // the board hands its dish to the oven, and a last tap takes it out. Needs an empty board and
    // oven.
    void BakeBurger() {
        Tap("both board");
        Cook(6.2);
        Tap("dishOven");
    }
};

TEST_F(Stations, ADishIsAssembledBakedPlatedAndTopped) {
    // The first bun and patty go into the oven. The second bun can't follow while that dish is
    // inside, so it stays on the board.
    Tap("trayBun trayPty board trayBun board");
    EXPECT_EQ(On("board"), "Bun") << "the oven is taken";
    Trash("board");
    Cook(6.2);
    Tap("dishOven trayLet");
    // Gives objects that are on their way out time to disappear before the dishes are counted.
    test::RunFor(1);
    EXPECT_EQ(On("plate1") + "/" + On("board") + "/" + In("dishOven"), "Bun Pty Let//");
    EXPECT_EQ(kitchen->GetComponentsInChildren<Dish>().size(), 1u) << "no dish is left behind";

    // The oven has kept nothing of the dish that it refused.
    Tap("trayTom");
    EXPECT_EQ(In("dishOven"), "");
}

TEST_F(Stations, ATrayFedOvenWaitsForAPlateAndThenLosesWhatDoesNotFit) {
    // One tap fills both places of the oven, as its capacity of 2 shows below.
    Tap("trayTom");
    Cook(5.2);
    // No plate holds a dish yet, so the finished food stays in the oven.
    Tap("trayOven");
    EXPECT_EQ(In("trayOven"), "Prepared Prepared");
    BakeBurger();
    Tap("trayOven");
    // The burger takes one tomato. The other portion has nowhere to go, and the oven empties all
    // the same.
    EXPECT_EQ(On("plate1") + "/" + In("trayOven"), "Bun Pty Tom/");
}

TEST_F(Stations, ABatchOvenFillsUnitByUnitAndStocksItsPortionPlate) {
    // The capacity of 4 is shared by two units, so each tap loads 2 portions into one unit.
    Tap("batchOven");
    Cook(3);
    Tap("batchOven");
    // The first unit has now had 5.2 seconds and is done, while the second has had only 2.2.
    Cook(2.2);
    Tap("batchOven");
    test::RunFor(0.5);
    // The third tap moved just the finished unit to the rack. The two portions still cooking
    // belong to the second unit.
    EXPECT_EQ(On("rack") + "/" + In("batchOven"), "Chs Chs/Preparing Preparing");
    BakeBurger();
    // The burger takes one portion, and the second tap leaves the other on the rack, since the
    // burger already has its cheese.
    Tap("rack rack");
    EXPECT_EQ(On("plate1") + "/" + On("rack"), "Bun Pty Chs/Chs");
    // Portion pictures vanish from the front, so the one that is left is shown by the second
    // object.
    EXPECT_FALSE(Shows("rack/first"));
    EXPECT_TRUE(Shows("rack/second"));
}

TEST_F(Stations, ABatchBecomesOneServingAndStaysInWhileThePlateIsTaken) {
    // Nothing clears the plate between the two rounds. In the first the batch of 2 becomes one
    // serving and leaves the oven empty; in the second the plate is still taken, so both portions
    // stay in.
    for (const char* left : {"", "Prepared Prepared"}) {
        Tap("servingOven");
        Cook(5.2);
        Tap("servingOven");
        test::RunFor(0.5);
        EXPECT_EQ(On("fryPlate"), "Fry");
        EXPECT_EQ(In("servingOven"), left);
    }
}

TEST_F(Stations, MakersFridgesAndPlainOvensDeliverByThemselves) {
    wanted = "Cola";
    for (const char* station : {"maker", "fridge", "plainOven"}) {
        Tap(station);
        // The station isn't tapped again: its drink has to reach the cup without help once it is
        // ready.
        Cook(5.5);
        EXPECT_EQ(On("cup") + "/" + In(station), "Cola/") << station;
        // The customer takes the drink, which frees the cup for the next station.
        Tap("cup");
        EXPECT_EQ(On("cup"), "");
    }
}

TEST_F(Stations, TheMenuKnowsWhatCanBeMade) {
    const KitchenMenu menu(kitchen);
    // The order of the names doesn't matter.
    EXPECT_TRUE(menu.CanMake({"Chs", "Pty", "Bun"}));
    EXPECT_TRUE(menu.CanMake({"Cola"}));
    // The burger can't go without its patty, and the last list fails because no station provides
    // Egg.
    EXPECT_FALSE(menu.CanMake({"Bun", "Let"}));
    EXPECT_FALSE(menu.CanMake({"Bun", "Pty", "Egg"}));
}

}  // namespace
}  // namespace corvane::kitchen
