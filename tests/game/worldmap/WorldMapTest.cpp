/*
 * Plays the world map in the running game: milestones, reveals of restaurants and worlds,
 * downloads, and celebrations that overlap. Most tests set progress or send a signal, let the
 * driver step the game, and then compare the current place or the objects on screen. Progress,
 * active states and the hold on taps are shared by everything on the map, so several tests start
 * one sequence on top of another. Where a hold could fail for a single frame, the test steps and
 * checks frame by frame.
 */
#include "game/achievements/Achievements.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "game/worldmap/WorldMapController.h"
#include "game/worldmap/characters/BaseWorldCharacterController.h"
#include "game/worldmap/milestones/WorldLevelTemplateController.h"
#include "game/worldmap/public/FeatureType.h"
#include "platform/http/Http.h"
#include "support/WholeGame.h"

namespace corvane::test {
namespace {

using level::LevelProgressManager;
using namespace worldmap;

class WorldMap : public WholeGame {
protected:
    // Asks the map controller what it displays, so the map has to be loaded when this is called.
    static Place Shown() { return FindObjectOfType<WorldMapController>()->Shown(); }
};

TEST_F(WorldMap, AMilestoneIsTrailedRewardedAndTickedOnce) {
    Win(4);
    Run({"until Trail 20", "wait 0.5", "wait 0.9", "until not Trail 10", "wait 1.5", "map",
         "expect milestone4/tick"});
    // With four levels won the player stands at level 5, and the shown level has caught up with it
    // once the celebration is over.
    EXPECT_EQ(Place::Current().ShownLevel(), 5);
    EXPECT_EQ(Place::Current().NarrativeId(), 5);
}

TEST_F(WorldMap, TheLastMilestoneRevealsTheNextRestaurantAndThenTheNextWorld) {
    int selections = 0;
    WorldRestaurantSwitchSignal::Get()->Register([&](const WorldRestaurantChangeData& shown) {
        // Counts a signal only if the current place has already moved to restaurant 2, so the
        // single selection must come after the progress is updated.
        selections += shown.currentRestaurantId == 2 && Place::Current().position == 2;
    });
    Win(20);
    Run({"map", "wait 8", "expect not W1R2/lock"});
    EXPECT_EQ(Place::Current(), (Place{1, 2}));
    EXPECT_EQ(selections, 1);

    Win(20);
    Run({"map", "wait 8", "map", "expect not W2R1/lock"});
    EXPECT_EQ(Place::Current(), (Place{2, 1}));

    // Going back to a world selects its first restaurant, although its second was the last one
    // current there.
    Run({"tap btnPreviousWorld", "map"});
    EXPECT_EQ(Place::Current(), (Place{1, 1}));
    Run({"tap btnWorlds", "tap btnWorld2", "map"});
    EXPECT_EQ(Place::Current(), (Place{2, 1}));
}

TEST_F(WorldMap, ARestaurantRevealedAsAScreenCoversTheMapWaitsForItAndHoldsNoneOfItsTaps) {
    LevelProgressManager::SetLevel(21);
    // A screen raised as by a link while the last milestone was celebrated, as it ends.
    flow::Raise(flow::Event{"OpenReport"});
    ASSERT_TRUE(flow::IsStateActive(std::string_view("Report")));
    // Reports the last milestone as completed while the report still covers the map, so the reveal
    // has to wait until btnOk closes it.
    FindObjectOfType<WorldMiniMilestoneController>()->milestoneCompleted({.level = 20});
    // The hold is checked after each step because one that came and went would not be seen at the
    // end.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        driver.Step();
        ASSERT_FALSE(ui::GameUIInteractionBlockManager::IsUiBlockerOn()) << "at frame " << frame;
    }
    Run({"tap btnOk", "wait 8", "map", "expect not W1R2/lock"});
    EXPECT_EQ(Place::Current(), (Place{1, 2}));
}

TEST_F(WorldMap, AWorldThatCannotLoadFallsBackOnceToTheFirst) {
    const auto worlds = Resources::Only<WorldMapDataSO>();
    // Gives every world, the first included, details that cannot be found. The change to world 2
    // therefore fails, and the map must still return with W1R1.
    for (WorldMapData world : worlds->WorldData) {
        world.restaurantDetails = "Missing";
        worlds->AddValue(world);
    }
    FindObjectOfType<WorldDownloader>()->DownloadWorld(2);
    Run({"wait 5"});
    TryChangeWorldSignal::Get()->Invoke({2});
    // The loading screen is already up when the signal call returns, before any step.
    EXPECT_TRUE(FindObject("loadingScreen"));
    Run({"map", "expect W1R1"});
    EXPECT_EQ(Shown(), (Place{1, 1}));
}

TEST_F(WorldMap, AForcedDownloadAnswersAlsoDuringABackgroundOne) {
    const auto downloader = FindObjectOfType<WorldDownloader>();
    bool hasAnswered = false;
    downloader->DownloadWorld(2);
    // Despite the method's name the number is used as a world, as the IsDownloadNeeded check
    // shows. The callback writes to a local variable, and the background download of world 2 must
    // finish as well.
    downloader->ForceDownloadRestaurant(3, [&] { hasAnswered = true; });
    EXPECT_TRUE(driver.WaitUntil([&] { return hasAnswered; }, 20));
    EXPECT_FALSE(WorldDownloader::IsDownloadNeeded(2));
    EXPECT_FALSE(WorldDownloader::IsDownloadNeeded(3));
}

TEST_F(WorldMap, ADamagedDownloadDoesNotCountHoweverFarItCame) {
    // The status reports success and only the body is wrong, so the download can be refused by its
    // content alone.
    platform::Http::UseLocalServices([](const platform::HttpRequest&) {
        return platform::HttpResponse::WithStatus(200, "not the bundle");
    });
    const auto downloader = FindObjectOfType<WorldDownloader>();
    downloader->DownloadWorld(3);
    // Without this check, a download that never started would satisfy the wait below at once.
    ASSERT_TRUE(downloader->IsDownloadingWorld());
    EXPECT_TRUE(driver.WaitUntil([&] { return !downloader->IsDownloadingWorld(); }, 60));
    EXPECT_TRUE(WorldDownloader::IsDownloadNeeded(3));
}

TEST_F(WorldMap, AFigureHandedToAPathWalksIt) {
    const auto path = Spawn<PlayerWorldCharacterController>(R"(
        <Passerby with="PlayerWorldCharacterController"><Object name="playerHolder"/></Passerby>)");
    // The figure starts away from the path, so equal positions at the end show that it was moved
    // there. It may have no current animation at first, hence the null test in the wait.
    const auto figure = Spawn<Skeleton>(R"(<Skeleton data="Passerby" pos="900 900"/>)");
    path->UseThisCharacter(figure);
    EXPECT_TRUE(driver.WaitUntil(
        [&] { return figure->Current() && figure->Current()->name == "Walk"; }, 30));
    EXPECT_EQ(figure->GetTransform()->WorldPosition(), path->GetTransform()->WorldPosition());
}

TEST_F(WorldMap, ASceneChangerLeavesWhenItIsTold) {
    Spawn("<SceneChanger/>");
    OnWorldDownloadComplete::Get()->Invoke();
    EXPECT_TRUE(driver.WaitUntil([] { return Scenes::ActiveName() == "01_PreLandingScene"; }, 5));
}

TEST_F(WorldMap, FeaturesAreCelebratedOneAfterTheOther) {
    std::string order;
    Fire(ShowFeatureUnlockAnimation{FeatureType::PiggyBank, [&] { order += "piggy "; }});
    // Sent while the first celebration is still pending, this one has to queue, and the order
    // string shows that both callbacks ran in turn.
    Fire(ShowFeatureUnlockAnimation{FeatureType::Clans, [&] { order += "clans"; }});
    Run({"expect text New feature!", "wait 1"});
    EXPECT_GT(FindObject("featureIcon")->GetTransform()->Scale().x, 1);
    Run({"wait 5"});
    EXPECT_EQ(order, "piggy clans");
    EXPECT_FALSE(ui::GameUIInteractionBlockManager::IsUiBlockerOn());
}

TEST_F(WorldMap, ACelebrationKeepsItsHoldOnTapsWhenTheToastBeneathItEnds) {
    achievements::AchievementDataManager::Me()->CompletedAchievementCount = 1;
    flow::Raise(flow::Event{"OpenReport"});
    // The wait leaves the toast on screen but well into its time, so that it ends while the
    // celebration is running above it.
    Run({"tap btnOk", "until AchievementToast 5", "wait 2.5"});
    Fire(ShowFeatureUnlockAnimation{FeatureType::PiggyBank});
    ASSERT_TRUE(
        driver.WaitUntil([] { return flow::IsStateActive(std::string_view("FeatureUnlock")); }));
    bool hasToastEnded = false;
    // Two sequences hold the taps here, and the end of the toast must release only its own hold.
    // The flag proves that the toast did end during the loop, without which the test would pass
    // for no reason.
    while (flow::IsStateActive(std::string_view("FeatureUnlock"))) {
        hasToastEnded = hasToastEnded || !FindObject("AchievementToast");
        ASSERT_TRUE(ui::GameUIInteractionBlockManager::IsUiBlockerOn())
            << (hasToastEnded ? "after the toast ended" : "with the toast still shown");
        driver.Step();
    }
    EXPECT_TRUE(hasToastEnded);
    Run({"map"});
    EXPECT_FALSE(ui::GameUIInteractionBlockManager::IsUiBlockerOn());
}

TEST_F(WorldMap, ACelebrationKeepsItsHoldOnTapsWhenARevealBeneathItOpensItsCard) {
    LevelProgressManager::SetLevel(21);
    FindObjectOfType<WorldMiniMilestoneController>()->milestoneCompleted({.level = 20});
    // The reveal takes its own hold on taps before the celebration adds another.
    ASSERT_TRUE(ui::GameUIInteractionBlockManager::IsUiBlockerOn());
    // The card opens about three seconds into the reveal: the celebration comes just before.
    Run({"wait 2"});
    Fire(ShowFeatureUnlockAnimation{FeatureType::PiggyBank});
    ASSERT_TRUE(
        driver.WaitUntil([] { return flow::IsStateActive(std::string_view("FeatureUnlock")); }));
    const auto cards = FindObjectsOfType<WorldRestaurantController>();
    const auto card = std::ranges::find_if(cards, [](const auto& each) {
        return each->GetPlace() == Place{1, 2};
    });
    // The card must still be locked at this point, or hasCardOpened would turn true without the
    // opening having happened under the celebration.
    ASSERT_TRUE(card != cards.end() && (*card)->IsUnlocking());
    bool hasCardOpened = false;
    // When the card opens, the reveal must not free the taps that the celebration still holds. The
    // hold is released only after both are over, as the last check confirms.
    while (flow::IsStateActive(std::string_view("FeatureUnlock"))) {
        hasCardOpened = hasCardOpened || !(*card)->IsUnlocking();
        ASSERT_TRUE(ui::GameUIInteractionBlockManager::IsUiBlockerOn())
            << (hasCardOpened ? "after the card opened" : "with the card still locked");
        driver.Step();
    }
    EXPECT_TRUE(hasCardOpened);
    Run({"map", "expect not W1R2/lock"});
    EXPECT_EQ(Place::Current(), (Place{1, 2}));
    EXPECT_FALSE(ui::GameUIInteractionBlockManager::IsUiBlockerOn());
}

TEST_F(WorldMap, ACardDraggedInDuringACelebrationLeavesTheMapUsable) {
    LevelProgressManager::SetLevel(5);
    LevelProgressManager::IncrementNarrativeId();
    // Leaves the shown level one behind the real level of 5, which gives Show a milestone to
    // celebrate. It has to be set before Show is called.
    Place::Current().SetShownLevel(4);
    FindObjectOfType<WorldMiniMilestoneController>()->Show(Place::Current());
    ASSERT_TRUE(driver.WaitUntil(ui::GameUIInteractionBlockManager::IsUiBlockerOn, 2));
    // Moves to the second card in the middle of the celebration. Tapping the first restaurant
    // afterwards must still work, and its milestone must still get the tick.
    FindObjectOfType<ui::ScrollSnap>()->ScrollToItem(1);
    Run({"wait 1", "tap W1R1/restaurantBtn", "until milestone4/tick 10", "map"});
    EXPECT_EQ(Place::Current().ShownLevel(), 5);
}

TEST_F(WorldMap, AMilestoneNodeDecidesItsStateAndBarByItsSetUp) {
    using enum MilestoneState;
    using SetUp = WorldLevelTemplateController::SetUp;
    struct Case {
        int level, next, shownLevel, wonLevels;
        SetUp form;
        bool storyBegun;
        MilestoneState state;
        float bar;
    };
    // A node is completed when shownLevel is past its level. When the two are equal it is active
    // at 7 levels won for level 5, but locked at 7 for level 8. The bar is wonLevels kept between
    // both ends: for 5 and 10, 11 won gives 10, or 9 in the short form, and 7 won under level 8
    // gives 8.
    const Case cases[] = {
        {0, 2, 3, 2, SetUp::Full, false, Locked, 0},  // the opening waits for its story
        {0, 2, 3, 2, SetUp::Short, false, Completed, 1},
        {0, 2, 3, 2, SetUp::Full, true, Completed, 2},
        {5, 10, 12, 11, SetUp::Full, true, Completed, 10},
        {5, 10, 12, 11, SetUp::Short, true, Completed, 9},  // stops one before the next
        {5, 10, 5, 7, SetUp::Short, true, Active, 7},
        {8, 10, 8, 7, SetUp::Full, true, Locked, 8},
        {20, 20, 21, 20, SetUp::Short, true, Completed, 20},  // the last is its own next
    };
    persistence::gameDataRecord->levelProgressData.SetNarrativeId(1, 1, 0);  // a story untold
    const auto node = Template<WorldLevelTemplateController>("MilestoneNode").Instantiate();
    // One node serves all cases, so SetData has to replace everything the previous case left.
    for (const Case& c : cases) {
        // The story is not taken back between cases, so those with storyBegun false must stay at
        // the head of the table.
        if (c.storyBegun) LevelProgressManager::SetNarrativeId();
        node->SetData({c.level, "coins_300"}, {c.next, ""}, c.shownLevel, c.wonLevels, c.form);
        EXPECT_EQ(node->State(), c.state) << c.level << " shown at " << c.shownLevel;
        EXPECT_EQ(node->GetComponentInChildren<Slider>(true)->Value(), c.bar) << c.level;
    }
}

}  // namespace
}  // namespace corvane::test
