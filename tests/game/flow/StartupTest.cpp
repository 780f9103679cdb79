/*
 * Checks the game's opening stages one at a time: asking the server again after a failure, waiting
 * for loaders, changing scenes, the intro video and the steps before the world map. Each test
 * spawns the objects it needs, moves time on with test::Step or RunFor, and then looks at what
 * came of it, such as signals, callbacks or the state stack. The pre-game step near the end lives
 * at namespace scope and shares three variables with its test.
 */
#include "engine/ui/Slider.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/signals/BootstrapAnalyticsSignal.h"
#include "game/core/startup/InitializationObserver.h"
#include "game/core/states/LoadSceneManager.h"
#include "game/core/states/LoadingScreenManager.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/flow/public/PreGameStep.h"
#include "game/flow/public/Startup.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "game/persistence/records/GameData.h"
#include "platform/http/Http.h"
#include "support/Scene.h"

namespace corvane::flow {
namespace {

using test::RunFor;

TEST(BootstrapTest, TriesAgainWhenTheServerFailsWithTheNetworkUp) {
    const Tracked listener;
    int failures = 0;
    SignalManager::Subscribe<BootstrapAnalyticsSignal>(&listener, [&] { ++failures; });
    platform::Http::UseLocalServices(
        [](const auto&) { return platform::HttpResponse::WithStatus(500); });
    test::Spawn(R"(<Bootstrap with="ConfigDataAssetFetcher Text" retrySeconds="2"/>)");
    RunFor(5);
    // With retrySeconds at 2 the requests fall at about 0, 2 and 4 seconds; the next, at 6, lies
    // beyond the 5 that are run.
    EXPECT_EQ(failures, 3);
}

// Its frames wait only on answers while it asks, but on a clock while it waits to try again, and
// on nothing of its own once it is gone.
TEST(BootstrapTest, WaitsOnFramesOnlyWhileItAsks) {
    platform::Http::UseLocalServices(
        [](const auto&) { return platform::HttpResponse::WithStatus(500); });
    const Ref<GameObject> bootstrap =
        test::Spawn(R"(<Bootstrap with="ConfigDataAssetFetcher Text" retrySeconds="2"/>)");
    test::Step();
    EXPECT_TRUE(IsStartupWaitingOnFrames());
    RunFor(1);
    EXPECT_FALSE(IsStartupWaitingOnFrames());
    // This makes 2.5 seconds in all, past the second request at 2 and short of the third at 4.
    RunFor(1.5);
    EXPECT_FALSE(IsStartupWaitingOnFrames()) << "it asked again, and failed again";
    Destroy(bootstrap);
    test::Step();
    EXPECT_FALSE(IsStartupWaitingOnFrames());
}

TEST(InitializationObserverTest, WaitsForLoadersOnlyWhileTheyWork) {
    const auto observer =
        test::Spawn<core::InitializationObserver>(R"(<InitializationObserver waitTimeout="2"/>)");
    Tracked quick, slow;
    int signals = 0;
    bool isSlowWorking = true;
    SignalManager::Subscribe<ContinueWithTheGameSignal>(&quick, [&] { ++signals; });
    // The callback tells whether a loader is still at work. This one goes on saying yes, so only
    // the signal fired below for &quick can count it as done.
    observer->Register(&quick, [] { return true; });
    observer->Register(&slow, [&] { return isSlowWorking; });
    Fire(InitializedOnGameStartup{&quick});
    // Seven seconds cover the waitTimeout of 2 three times over, and a loader that still works
    // holds the game back throughout.
    RunFor(7);
    EXPECT_EQ(signals, 0);

    isSlowWorking = false;
    RunFor(7);
    EXPECT_EQ(signals, 1);
}

TEST(LoadSceneManagerTest, AnUnknownSceneHidesTheLoadingScreenAndReports) {
    const auto loader = test::Spawn<LoadSceneManager>(
        R"(<Object with="LoadSceneManager LoadingScreenManager" loadingScreen="LoadingScreen"/>)");
    // Empty until the callback runs. An empty optional does not equal false, so a callback that
    // never came fails the check below too.
    std::optional<bool> outcome;
    loader->LoadScene("NoSuchScene", [&](bool isLoaded) { outcome = isLoaded; });
    EXPECT_TRUE(LoadingScreenManager::IsLoadingScreenVisible());
    RunFor(0.2);
    EXPECT_EQ(outcome, false);
    EXPECT_FALSE(LoadingScreenManager::IsLoadingScreenVisible());
}

// The least hold that the game is authored with, and the loading screen as it ships.
TEST(LoadSceneManagerTest, TheBarShowsFullBeforeTheScreenGoes) {
    const auto loader = test::Spawn<LoadSceneManager>(
        R"(<Object with="LoadSceneManager LoadingScreenManager" loadingScreen="LoadingScreen"
                   holdSeconds="0.4"/>)");
    // The loader has to live through the scene change that it starts, since the loop below ends
    // only when its callback arrives.
    DontDestroyOnLoad(loader);
    bool isDone = false;
    loader->LoadScene("01_PreLandingScene", [&](bool) { isDone = true; });
    // Start of the latest unbroken stretch with a full bar, or -1 while there is none.
    double fullSince = -1;
    double goneAt = -1;
    while (!isDone) {
        test::Step();
        const auto bar = FindObject("fillBar");
        if (!bar) {
            goneAt = Clock::RealTime();
        } else if (bar->GetComponent<Slider>()->Value() < 1) {
            fullSince = -1;
        } else if (fullSince < 0) {
            fullSince = Clock::RealTime();
        }
    }
    // Has to hold before the subtraction: with -1 left in fullSince, a screen gone at 5 would seem
    // to have shown a full bar for 6 seconds.
    ASSERT_GE(fullSince, 0);
    EXPECT_GE(goneAt - fullSince, 0.1);
}

TEST(IntroTest, KeepsWhatChangedWhileItPlayed) {
    using persistence::gameDataRecord;
    test::Spawn<LoadSceneManager>();
    const auto player = test::Spawn<VideoPlayer>(
        R"(<Object with="VideoPlayerManager VideoPlayer"><Button name="skipButton"/></Object>)");
    test::Step();
    persistence::GameData fromTheCloud;
    fromTheCloud.kvrFtueIndex = 7;
    // Replaces the whole record while the video is up. Writing back a copy taken at the start
    // would lose the 7.
    gameDataRecord.Set(fromTheCloud);

    player->finished.Invoke();

    EXPECT_TRUE(gameDataRecord->hasShownIntroVideo);
    EXPECT_EQ(gameDataRecord->kvrFtueIndex, 7);
}

// A step that holds the way to the map each time it is asked while its grant is on its way.
bool isGrantOnItsWay = false;
int timesAsked = 0;
std::vector<PreGameHold> holds;
// With the flag down it answers false before counting anything, so it holds nothing up outside the
// test that raises the flag.
const PreGameStep grantOnItsWay(PreGamePlace::LoginReward, [] {
    if (!isGrantOnItsWay) return false;
    ++timesAsked;
    holds.push_back(PreGameStep::Hold());
    return true;
});

TEST(PreGameTest, AHoldLetGoAfterTheStepsHaveRunAgainAsksNothingMore) {
    test::UseContent({{"flow/01_LandingScreen.scene.xml", "<Scene/>"}});
    Scenes::Load(WorldMapStateManager::kScene);
    const Event popup{"popup"};
    isGrantOnItsWay = true;
    const auto machine = test::Spawn<GlobalStateMachineStateManager>(
        R"(<Object with="StateManagerRegister GlobalStateMachineStateManager"/>)");
    machine->Initialize({{"test", AnyTemplate::Parse(R"(<Flow>
        <Machine name="Root" start="PreGame"/>
        <State name="PreGame" with="PreGameStateManager" keep="true" sceneLoadingDelay="0"/>
        <State name="WorldMap" with="WorldMapStateManager" keep="true"/>
        <State name="Popup"/>
        <On event="GoToWorldMap" from="*" goto="WorldMap"/>
        <On event="popup" from="PreGame" push="Popup"/>
    </Flow>)")}});
    test::Step(3);
    // Ends the test on failure, because front and back further down need holds to have entries.
    ASSERT_EQ(timesAsked, 1);
    // A cover comes and goes: the steps are asked again, and the step holds once more.
    Raise(popup);
    test::Step(3);
    EXPECT_EQ(Join(machine->StateStack(), " "), "PreGame Popup");
    Pop();
    test::Step(3);
    ASSERT_EQ(timesAsked, 2);

    holds.front().LetGo();
    test::Step(3);
    EXPECT_EQ(timesAsked, 2) << "the first hold is of a turn that is over";
    EXPECT_EQ(Join(machine->StateStack(), " "), "PreGame");

    isGrantOnItsWay = false;
    // The flag goes down first: letting go of the current hold has the steps asked again, and this
    // one would otherwise hold once more.
    holds.back().LetGo();
    test::Step(3);
    EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap");
}

}  // namespace
}  // namespace corvane::flow
