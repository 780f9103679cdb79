/*
 * Plays the grill kitchen from taps to served dishes and checks what lies on plates and appliances
 * afterwards. Most tests open the kitchen, tap stations by name, move the level clock with Cook
 * and compare the contents as strings. Upgrades and the level have to be set before Open where the
 * stations should start with them. Test time from RunFor moves animations and delays but not
 * cooking, so the two clocks can be checked apart.
 */
#include "KitchenTest.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/support/Preferences.h"
#include "game/core/kitchen/GameplaySignals.h"
#include "game/kitchen/entities/LockableEntity.h"
#include "game/kitchen/input/GameplayInputManager.h"
#include "game/kitchen/looks/FoodItemPrefabLoaderCallout.h"
#include "game/kitchen/looks/FoodItemVisualController.h"
#include "game/kitchen/public/InteractionFilter.h"
#include "game/level/goals/LevelGoalManager.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::kitchen {
namespace {

using Grill = KitchenTest;

TEST_F(Grill, BuildsABurgerInTheOrderOfItsRecipeAndServesIt) {
    Open();
    std::vector<Ref<GameObject>> refused;
    SignalManager::Subscribe<AddFailedAnimationSignal>(
        this, [&](const AddFailedAnimationSignal& signal) {
            refused.push_back(signal.entityFailedFrom);
        });
    // The first trayLet finds no bun and the second finds a bun without a patty, so both are
    // refused. The tap on griddle1 comes while the patty is still raw and moves nothing.
    Tap("trayLet trayPty griddle1 trayBun trayLet");
    EXPECT_EQ(On("plate1"), "Bun") << "no topping before the patty, and no raw patty";
    ASSERT_EQ(refused.size(), 2u) << "a tray that places nothing says so";
    EXPECT_EQ(refused[0]->Name(), "trayLet");
    EXPECT_EQ(refused[1]->Name(), "trayLet");
    // A patty takes 5 seconds here, so 5.2 leaves a small margin for frame rounding.
    Cook(5.2);
    // The second trayTom adds nothing, because the burger already holds its one tomato.
    Tap("griddle1 trayTom trayLet trayTom");
    EXPECT_EQ(On("plate1"), "Bun Pty Tom Let");
    EXPECT_EQ(In("griddle1"), "");

    // With wanted still empty the offer is turned down, and the burger has to stay on the plate.
    // This offer is offers[0], which is why the accepted one below is offers[1].
    Tap("plate1");
    EXPECT_EQ(On("plate1"), "Bun Pty Tom Let") << "nobody wanted it";
    wanted = "Bun Pty Tom Let";
    // The offer carries the streak it would reach, so a streak of 2 is announced as 3.
    Resources::Only<level::LevelScoreDataSO>()->comboStreak = 2;
    // Keeps a handle on the burger, because the plate forgets it at once while the object itself
    // lives on until its flight is over.
    const auto burger = At<Plate>("plate1")->foodItemList.front();
    Tap("plate1");
    EXPECT_EQ(On("plate1"), "");
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[1].id, 1);
    EXPECT_EQ(offers[1].comboStreak, 3);
    EXPECT_TRUE(burger) << "it is in the air";
    test::RunFor(0.5);
    EXPECT_FALSE(burger);
}

TEST_F(Grill, CooksAndBurnsByTheLevelClockOnly) {
    Open();
    Tap("trayPty");
    Cook(2.5);
    // Twenty seconds of frames without the level clock must leave the patty half done, at 2.5 of
    // its 5 seconds.
    test::RunFor(20);
    EXPECT_EQ(In("griddle1"), "Preparing");
    EXPECT_NEAR(At<SpriteRenderer>("griddle1/zivoduvTimerClock/fillImage")->fillAmount, 0.5, 0.02);
    // The level clock now stands at 9.5 seconds: 5 went into cooking and 4.5 into burning, which
    // is half of a burning time of 9.
    Cook(7);
    Trash("griddle1");
    EXPECT_EQ(In("griddle1"), "Prepared") << "only burnt food is trashed from an appliance";
    EXPECT_NEAR(At<SpriteRenderer>("griddle1/burntTimerClock/fillImage")->fillAmount, 0.5, 0.02);

    // Burning starts again from zero. After 8.5 seconds the patty is still good, and one more
    // second takes it past 9.
    Fire<ResetBurnTimersSignal>();
    Cook(8.5);
    EXPECT_EQ(In("griddle1"), "Prepared");
    Cook(1);
    // The bun gives the patty a place to go, so the patty stays on the griddle only because it is
    // burnt.
    Tap("trayBun griddle1");
    EXPECT_EQ(In("griddle1"), "Ruined");
    EXPECT_FALSE(Shows("griddle1/burntTimerClock"));
    Trash("griddle1");
    EXPECT_EQ(In("griddle1"), "");
}

TEST_F(Grill, ForbiddenTrashStaysOnShowAndClearingBurntFoodIsNoTrash) {
    const auto goals = test::Spawn<level::LevelGoalManager>();
    goals->ActivateSubGoal(level::SubGoalType::DontTrash);
    Open();
    std::vector<bool> trashings;
    SignalManager::Subscribe<TrashingSignal>(
        this, [&](const TrashingSignal& it) { trashings.push_back(it.trashImmediately); });
    Tap("trayPty trayBun");
    // Burns the patty directly, with no need to run the level clock.
    FirstIn("griddle1")->RuinFoodItem();
    Fire<RemoveBurntItemsSignal>();
    EXPECT_EQ(In("griddle1"), "");

    const auto bun = At<Plate>("plate1")->foodItemList.front();
    Trash("plate1");
    // The bun is still there after 4.8 seconds and gone by 5.2, so it stays on show for about 5
    // seconds.
    test::RunFor(4.8);
    EXPECT_TRUE(bun);
    test::RunFor(0.4);
    EXPECT_FALSE(bun);
    // The subscription was made before the burnt patty was cleared, so the list covers the whole
    // test: exactly two signals, the first with the flag false and the second with it true.
    EXPECT_EQ(trashings, (std::vector{false, true}));
}

TEST_F(Grill, DispenserRefillsAndKeepsItsDrinksThroughLevelSetUp) {
    TestUpgrades::Give("Cld", 1, {.zivoduvTime = 2, .capacity = 2});
    Open();
    Fire<upgrades::UpgradeAllSignal>();
    wanted = "Cola";
    Tap("dispenser");
    // Nothing is ready yet, so the tap must not even make an offer.
    EXPECT_TRUE(offers.empty());
    // A full minute against a filling time of 2 shows that finished drinks neither burn nor
    // overflow the capacity of 2. Serving one then starts a single refill beside the drink that is
    // left.
    Cook(60);
    Tap("dispenser");
    Cook(0.1);
    EXPECT_EQ(In("dispenser"), "Preparing Prepared");
}

TEST_F(Grill, UpgradesOpenStationsSetTimesAndShow) {
    level::LevelProgressManager::SetLevel(12);
    TestUpgrades::Give("Ptg", 1, {.zivoduvTime = 1, .capacity = 3, .burnTime = 2});
    TestUpgrades::Give("Plt", 0, {.capacity = 1});
    // The level is 12, so an item that unlocks at 12 is already open, while one that unlocks at 13
    // keeps its tray hidden.
    TestUpgrades::Give("Bun", 0)->unlockLevel = 12;
    TestUpgrades::Give("Let", 0)->unlockLevel = 13;
    Open();
    EXPECT_TRUE(At<SpriteRenderer>("griddle1/picture")->GetSprite()->Path().ends_with("pan-1"));
    EXPECT_FALSE(Shows("trayLet/body"));
    // One tap more than there is room for on both sides: the fourth patty finds only 3 open
    // griddles and the second bun only one open plate.
    Tap("trayPty trayPty trayPty trayPty trayBun trayBun");
    Cook(1.1);
    Tap("griddle1 trayLet");
    // The clock reaches 2.1 seconds in all. The patty is ruined by then, so the burnTime of 2 runs
    // from the start of cooking and includes the 1 second of zivoduvTime.
    Cook(1);
    EXPECT_EQ(On("plate1") + "/" + On("plate2"), "Bun Pty/");
    EXPECT_EQ(In("griddle3") + "/" + In("griddle4"), "Ruined/");
}

TEST_F(Grill, NothingBurnsInTheFirstLevel) {
    TestUpgrades::Give("Ptg", 0, {.zivoduvTime = 1, .capacity = 1, .burnTime = 2});
    Open();
    Tap("trayPty");
    // Far beyond the burnTime of 2. No level is set in this test, so the kitchen opens in the
    // first one, where the patty just stays ready.
    Cook(10);
    EXPECT_EQ(In("griddle1"), "Prepared");
}

TEST_F(Grill, AnUpgradeSparklesOnceEvenAfterACrash) {
    test::Spawn("<Object with='UpgradeVFXManager' vfxDuration='1'/>");
    // The upgrade completes before any kitchen is open. Its id is stored in the preferences, and
    // that is how the effect survives until a kitchen can show it.
    Fire(upgrades::UpgradeCompletedSignalData{TestUpgrades::Give("Plt", 1, {.capacity = 3})});
    EXPECT_EQ(Preferences::GetString("upgradevfx"), "Plt|");
    Open();
    Fire<ShowUpradeVFXSignal>();
    // The upgrade raises the capacity to 3, so the effect belongs on the third plate and not on
    // the fourth.
    EXPECT_TRUE(kitchen->Find("plate3/UpgradeEffect"));
    EXPECT_FALSE(kitchen->Find("plate4/UpgradeEffect"));
    test::RunFor(1.1);
    // The first effect has run out after its duration of 1, and the stored id must not start
    // another.
    Fire<ShowUpradeVFXSignal>();
    EXPECT_FALSE(kitchen->Find("UpgradeEffect"));
}

TEST_F(Grill, BubblesShowTheLayersOfTheirOrder) {
    Open();
    const auto callout = kitchen->GetComponent<FoodItemPrefabLoaderCallout>();
    IngredientNames shown;
    const auto picture = callout->GetFoodItemPrefabInstanceForCallout({"Tom", "Bun", "Pty"}, {});
    for (const auto& layer : picture->GetComponentsInChildren<DishLayer>())
        shown.push_back(layer->Name());
    // The layers come in the order of the picture, not of the request, and one ingredient may have
    // several layers, as the patty does.
    EXPECT_EQ(Join(shown, " "), "Bun Pty Tom Pty");
    EXPECT_FALSE(callout->GetFoodItemPrefabInstanceForCallout({"Bun", "Cola"}, {}));
}

TEST_F(Grill, SmartPlatingCompletesOrdersAndSparesFinishedOnes) {
    Open();
    Tap("trayPty trayPty trayBun trayBun");
    Cook(5.2);
    Tap("griddle1 griddle2 trayTom");
    ASSERT_EQ(On("plate1") + "/" + On("plate2"), "Bun Pty Tom/Bun Pty");
    const PlateLogics plates{At<AddToPlateLogic>("plate1"), At<AddToPlateLogic>("plate2")};
    const auto first = [&](std::vector<IngredientNames> orders) {
        return SmartPlateSelection::Rank("Let", plates, orders).front()->Name();
    };
    // Without orders the fuller plate comes first.
    EXPECT_EQ(first({}), "plate1");
    // Lettuce would complete a dish on either plate. The order listed first decides, and plate2 is
    // the one that matches it.
    EXPECT_EQ(first({{"Let", "Bun", "Pty"}, {"Bun", "Pty", "Tom", "Let"}}), "plate2");
    // The first plate already is what the order asks for, so lettuce goes to the other one.
    EXPECT_EQ(first({{"Bun", "Pty", "Tom"}}), "plate2");
    // Now plate2 is the finished one. It is spared even though lettuce would turn it into the
    // second order.
    EXPECT_EQ(first({{"Bun", "Pty"}, {"Bun", "Pty", "Let"}}), "plate1");
}

TEST_F(Grill, TheKeyboardAidsTapAndCook) {
    Open(R"(<GrillKitchen>
              <InteractionSpamTapHelper objectToSpamTap="trayBun"/>
              <FoodItemMaker pfFoodItem="Pty" addToEntityLogic="plate1"/>
            </GrillKitchen>)");
    // Each key gets a frame of its own.
    for (const char* key : {"s", "p", "c"}) {
        Input::InjectText(key);
        test::Step();
    }
    // One second is too short for a patty on the griddle, which takes 5, and no griddle is tapped,
    // so this patty comes from the FoodItemMaker.
    Cook(1);
    EXPECT_EQ(On("plate1"), "Bun Pty");
    EXPECT_EQ(On("plate2"), "");
}

TEST_F(Grill, TouchesBecomeGestures) {
    Open();
    const auto input = kitchen->GetComponent<GameplayInputManager>();
    const Vec2 plate = At<Transform>("plate1")->WorldPosition();
    std::string heard;
    SignalManager::Subscribe<InteractionData>(this, [&](const InteractionData& it) {
        heard += ToString(static_cast<int>(it.gameplayInputType));
    });
    // Taps the plate quickly several times, waits long enough for the series to end, then returns
    // the gesture digits heard and clears them for the next call.
    const auto tap = [&](int times) {
        for (int i = 0; i < times; ++i) {
            Input::InjectTap(plate);
            test::Step(4);
        }
        test::RunFor(0.5);
        return std::exchange(heard, "");
    };
    EXPECT_EQ(tap(1), "");
    input->EnableInput();
    // Every tap gives 0 and 1. The first three add 2, 3 and 4 in turn, and a fourth adds nothing.
    // After the pause in the helper the count starts again, so a later single tap gives 012.
    EXPECT_EQ(tap(4), "01201301401");
    EXPECT_EQ(tap(1), "012");

    // A finger that was down when the game paused is no tap afterwards.
    Input::InjectPointerDown(plate);
    test::Step(2);
    input->DisableInput();
    input->EnableInput();
    Input::InjectPointerUp(plate);
    test::Step(2);
    // No tap is made here, the call only waits and collects. The press left its 0, and the release
    // after the pause must add neither 1 nor 2.
    EXPECT_EQ(tap(0), "0");

    // Once one object is listed as interactive, taps on others such as the plate are ignored.
    InteractionFilter::AddInteractiveObject(kitchen->Find("trayBun"));
    EXPECT_EQ(tap(1), "");
    InteractionFilter::BlockAllInteraction();
    bool wasOpenWhenAnnounced = false;
    // The handler asks the filter from inside the signal, so Reset has to open the filter before
    // it announces the change.
    SignalManager::Subscribe<InteractionLockUpdatedSignal>(
        this, [&] { wasOpenWhenAnnounced = InteractionFilter::IsInteractive(kitchen); });
    InteractionFilter::Reset();
    EXPECT_TRUE(wasOpenWhenAnnounced);
}

}  // namespace
}  // namespace corvane::kitchen
