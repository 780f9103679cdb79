// What only shows with the whole game running, and a journey cannot see.

#include "engine/animation/Skeleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/drive/WayToMap.h"
#include "game/core/kitchen/RestaurantKitchenPrefabScriptableObject.h"
#include "game/core/states/LoadingScreenManager.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/UIWidget.h"
#include "game/customers/patience/CustomerTimer.h"
#include "game/kitchen/entities/PreparableEntity.h"
#include "game/level/states/GameplayStateManager.h"
#include "game/ui/entities/BaseState.h"
#include "support/WholeGame.h"

namespace corvane::test {
namespace {

using PlayedFlow = WholeGame;

const flow::Event kOpenReport{"OpenReport"};
const flow::Event kShowPreRegistrationReward{"ShowPreRegistrationReward"};

// A source counts only while it plays unmuted. The clip is read last, so sources that are not
// playing are passed over without touching it.
bool IsHeard(std::string_view tune) {
    return std::ranges::any_of(FindObjectsOfType<AudioSource>(), [&](const auto& source) {
        return source->IsPlaying() && !source->mute && source->clip->Name().starts_with(tune);
    });
}

/// Grows while food cooks.
float CookingDone() {
    float sum = 0;
    for (const auto& food : FindObjectsOfType<kitchen::PreparableEntity>())
        sum += food->PreparationTimePassed();
    return sum;
}

/// Falls while anybody waits.
float PatienceLeft() {
    float sum = 0;
    // Timers that are not running add nothing, so a sum of 0 means that there is no patience to
    // watch.
    for (const auto& timer : FindObjectsOfType<customers::CustomerTimer>())
        if (timer->HasTimer()) sum += timer->Progress();
    return sum;
}

/// Changes while anybody walks.
float GuestPlaces() {
    float sum = 0;
    for (const auto& figure : FindObjectsOfType<Skeleton>())
        sum += figure->GetTransform()->WorldPosition().x;
    return sum;
}

// Two pauses are needed. The first comes while food cooks and somebody walks, the second once a
// guest is waiting, because each check proves something only if its value was changing before the
// pause.
TEST_F(PlayedFlow, APauseFreezesFoodPatienceAndWalkersAndEachPlaceHasItsTune) {
    EXPECT_TRUE(IsHeard("map-"));
    Run({"play W1R1 5", "until Gameplay 20"});
    EXPECT_TRUE(IsHeard("kitchen-"));
    EXPECT_FALSE(IsHeard("map-"));
    const auto isSomebodyWalking = [&] {
        const float before = GuestPlaces();
        driver.Wait(0.1);
        return GuestPlaces() != before;
    };
    // Looks up to 100 times, 0.1 seconds apart, for a guest on the move. If everybody stood still,
    // equal places after the pause would say nothing about it.
    for (int look = 0; !isSomebodyWalking(); ++look) ASSERT_LT(look, 100);
    Run({"tap trayPty"});

    Run({"back", "until Pause"});
    // Compared exactly, with no tolerance: 20 seconds of pause may not add even one frame of
    // cooking or walking.
    const std::pair frozen{CookingDone(), GuestPlaces()};
    Run({"wait 20"});
    EXPECT_EQ(std::pair(CookingDone(), GuestPlaces()), frozen);
    Run({"tap btnResume", "wait 0.6"});
    EXPECT_GT(CookingDone(), frozen.first);
    EXPECT_NE(GuestPlaces(), frozen.second);

    // Patience is 0 until a guest's timer runs, and from 0 it could not be seen to fall after the
    // pause.
    ASSERT_TRUE(driver.WaitUntil([] { return PatienceLeft() > 0; }, 20));
    Run({"back", "until Pause"});
    const float patience = PatienceLeft();
    Run({"wait 20"});
    EXPECT_EQ(PatienceLeft(), patience);
    Run({"tap btnResume", "wait 1"});
    EXPECT_LT(PatienceLeft(), patience);
}

TEST_F(PlayedFlow, LeavingFromTheQuestionOnTheMapEndsTheGame) {
    // Staying must leave both the map and the game running, and the question must open again on
    // the next press.
    Run({"back", "tap btnStay", "expect WorldMap"});
    EXPECT_FALSE(Frame::IsQuitRequested());
    Run({"back", "tap btnLeave"});
    EXPECT_TRUE(Frame::IsQuitRequested());
}

TEST_F(PlayedFlow, ARestaurantWithNoKitchenLeadsBackToTheMapAndCostsNoLife) {
    // With the list of kitchens emptied, the level can be started from the map but finds no
    // kitchen to load. The text Full then shows that no life was spent, and the loading screen
    // must not be left standing.
    Resources::Only<kitchen::RestaurantKitchenPrefabScriptableObject>()->restaurants.clear();
    Run({"tap btnPlay", "tap btnStart", "until PreGame 20", "map", "expect text Full"});
    EXPECT_FALSE(flow::LoadingScreenManager::IsLoadingScreenVisible());
}

TEST_F(PlayedFlow, TheReportFormClosesByItsButtonOrByAStandInForTheBackKey) {
    Spawn(
        R"(<Canvas sortingLayer="Top"><Button name="btnBack" x="-800" with="DebugBackButtonDispatcher"/></Canvas>)");
    for (const char* closing : {"tap btnOk", "tap btnBack"}) {
        flow::Raise(kOpenReport);
        Run({"wait 1", "expect Report", closing, "until WorldMap 1"});
    }
}

/// A way to the map that says it has moved on and did nothing, as one that misreads the screen.
bool isWayDeaf = false;
// Built at program start, so it is there for the other tests too. While the flag is false it
// reports that it did nothing, which keeps it out of their way.
const drive::WayToMap deafWay([](drive::Driver&) { return isWayDeaf; });

TEST_F(PlayedFlow, AWayToTheMapThatLeadsNowhereIsPassedByClosingTheScreenAsAPlayerWould) {
    flow::Raise(kOpenReport);
    Run({"wait 1", "expect Report"});
    // Deaf only for this test, however it ends.
    struct Deafened {
        Deafened() { isWayDeaf = true; }
        ~Deafened() { isWayDeaf = false; }
    } deafened;
    // The deaf way claims progress each time it is asked, so the command reaches the map only if
    // it notices that the screen has not changed and closes the form itself.
    Run({"map"});
    EXPECT_TRUE(flow::IsStateActive(flow::WorldMapStateManager::kState));
}

TEST_F(PlayedFlow, ThePreRegistrationGiftIsGivenOnce) {
    for (int offer = 0; offer < 2; ++offer) {
        flow::Raise(kShowPreRegistrationReward);
        // Only the first offer may open the rewards. The count of 40 is read after both rounds, so
        // a second payment would show even if no screen opened for it.
        EXPECT_EQ(flow::IsStateActive(std::string_view("Rewards")), offer == 0);
        Run({"map", "expect record GameData /currency/currencies/0/count 40"});
    }
}

TEST_F(PlayedFlow, ATooltipsOwnLookDoesNotOutlastIt) {
    const auto play = FindObject("btnPlay")->GetComponent<ui::UIWidget>();
    const auto ground = ui::TooltipHandler::Instance()->GetComponentInChildren<Image>(true);
    // The usual sprite is remembered before any tooltip with a look of its own has been shown, as
    // the measure for both checks below.
    const auto usual = ground->GetSprite();
    play->tooltipSetup = {.Text = "Hot!",
                          .BackGround = "kit/card-gold",
                          .Font = "title",
                          .FontSize = 60,
                          .FontColor = "#dc3232"};
    ui::TooltipHandler::Show(play, true);
    Run({"wait 0.2", "expect text Hot!"});
    EXPECT_NE(ground->GetSprite(), usual);

    ui::TooltipHandler::Show(play, false);
    // This setup names only a text. Everything that the first tooltip changed has to fall back to
    // the usual look, not stay as it was left.
    play->tooltipSetup = {.Text = "Mild"};
    ui::TooltipHandler::Show(play, true);
    EXPECT_EQ(ground->GetSprite(), usual);
    EXPECT_EQ(ground->GetComponentInChildren<Text>()->GetText(), "Mild");
}

TEST_F(PlayedFlow, ATooltipAtTheSideOfTheScreenGoesBesideItsWidget) {
    const auto store = FindObject("btnStore")->GetComponent<ui::UIWidget>();
    store->tooltipSetup = {.Text = "Fresh gems arrive again in a little while"};
    ui::TooltipHandler::Show(store, true);
    Run({"wait 0.2", "expect text Fresh gems"});
    // Turns an object's world corners into screen coordinates, so that the bubble and the button
    // are compared in one space, whatever canvas each belongs to.
    const auto onScreen = [](const GameObject& object) {
        const Rect world = object.RawTransform().WorldRect();
        return Rect::FromCorners(EventSystem::ToScreen(world.Min(), &object),
                                 EventSystem::ToScreen(world.Max(), &object));
    };
    const Rect bubble = onScreen(*FindObject("bubble"));
    const Rect button = onScreen(store->RawObject());
    // The bubble must end at or before the button's left edge, and its height must span the
    // button's middle. With a button from x 900 to 1000 centred at y 400, a bubble up to x 890 and
    // from y 350 to 450 passes.
    EXPECT_LE(bubble.Max().x, button.Min().x);
    EXPECT_LT(bubble.Min().y, button.Center().y);
    EXPECT_GT(bubble.Max().y, button.Center().y);
}

TEST_F(PlayedFlow, PanelsKnowWhenToOpenAndWhatToOutlive) {
    EXPECT_TRUE(Spawn<ui::BaseState>("<UpgradeState/>")->CanGoToState(false));
    const auto loading = Spawn("<LoadingState/>");
    Scenes::Load("01_PreLandingScene");
    Step(2);
    // The handle tests false once its object is destroyed, so this shows that the loading panel
    // outlived the change of scene.
    EXPECT_TRUE(loading);
}

TEST_F(PlayedFlow, ALevelCanBeWonByHandWithNothingServed) {
    Run({"play W1R1 3", "until Gameplay 20"});
    // Wins by a direct call with no guest served. The level must still reach its win screen, and
    // the debug flag must be off afterwards.
    FindObjectOfType<level::GameplayStateManager>()->WinLevel();
    Run({"until LevelWin 5"});
    EXPECT_FALSE(level::GameplayStateManager::usingDebugButton);
}

}  // namespace
}  // namespace corvane::test
