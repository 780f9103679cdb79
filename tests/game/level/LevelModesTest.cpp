/*
 * Runs the chain of steps between a won level and its win screen, then the rules and level sources
 * of the level modes. Content files give each named step its place, and LevelWonStep objects
 * supply the code under those names. A step that returns true halts the chain until the state it
 * opened is gone. Modes work in a similar way: content or a source object adds what differs, and a
 * mode with neither falls back to the story.
 */
#include "game/core/level/LevelMode.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StateEvent.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/level/public/LevelWonStep.h"
#include "support/Scene.h"

namespace corvane::level {
namespace {

// Shared by the Take functions, which are passed as plain functions and so have no object to write
// to.
std::vector<std::string> turns;

// The name is a template argument, which must be an array with static storage; a string literal is
// not allowed there. Hence the named arrays below.
template <const char* Name, bool IsShown>
bool Take() {
    turns.emplace_back(Name);
    return IsShown;
}

const flow::Event kShowCard{"ShowCard"};
constexpr char First[] = "First";
constexpr char Second[] = "Second";
constexpr char Broken[] = "Broken";
constexpr char Last[] = "Last";

bool Throw() { throw std::runtime_error("broken"); }

TEST(LevelWonStepTest, PlacesTakeTurnsByOrderAndAShownStepWaitsForItsState) {
    test::UseContent({{"x/AfterWin.json", R"({"$type": "StepPlaces", "chain": "LevelWon",
        "places": [{"name": "Last", "order": 30}, {"name": "First", "order": 10}]})"},
                      {"y/AfterWin.json", R"({"$type": "StepPlaces", "chain": "LevelWon",
        "places": [{"name": "Second", "order": 20}, {"name": "Broken", "order": 25}]})"}});
    // Built in an order unlike that of the places, so the sequence in turns can only come from the
    // order numbers: First 10, Second 20, Broken 25, Last 30. The places themselves are spread
    // over two content files.
    const LevelWonStep last(Last, Take<Last, true>);
    const LevelWonStep broken(Broken, &Throw);
    const LevelWonStep second(Second, Take<Second, true>);
    const LevelWonStep first(First, Take<First, false>);
    test::ExpectCaughtExceptions(1);

    // The result is the index to go on from. First (0) returns false and is passed, Second (1)
    // returns true and halts the chain, which gives 2.
    EXPECT_EQ(LevelWonStep::RunFrom(0), 2);  // "First" passes, "Second" shows
    // From 2, Broken throws and is passed over, then Last (3) shows, which gives 4. Nothing is
    // left from there, so the call after it returns 4 again.
    EXPECT_EQ(LevelWonStep::RunFrom(2), 4);  // the broken one is skipped
    EXPECT_EQ(LevelWonStep::RunFrom(4), 4);
    EXPECT_THAT(turns, testing::ElementsAre(First, Second, Last));
}

TEST(LevelWonStepTest, TheWinScreenFollowsTheStatesOfTheStepsAndOneThatOpensNone) {
    test::UseContent({{"x/AfterWin.json", R"({"$type": "StepPlaces", "chain": "LevelWon",
        "places": [{"name": "First", "order": 10}, {"name": "Second", "order": 20}]})"}});
    const LevelWonStep first(First, [] { return true; });  // says it opened a state, but did not
    // The comma operator raises the event first and then yields true, so this step really does
    // open the state it reports.
    const LevelWonStep second(Second, [] { return flow::Raise(kShowCard), true; });
    const auto machine = test::Spawn<flow::GlobalStateMachineStateManager>(
        R"(<Object with="StateManagerRegister GlobalStateMachineStateManager"/>)");
    // Card is pushed over LevelWonSteps, which stays beneath it and can go on once Card is popped.
    // LevelWin replaces the steps instead, so they cannot run again after it.
    machine->Initialize({{"test", AnyTemplate::Parse(R"(<Flow>
        <Machine name="Root" start="LevelWonSteps"/>
        <State name="LevelWonSteps" with="LevelWonStepsStateManager">
          <On event="ShowLevelWin" replace="LevelWin"/>
          <On event="ShowCard" push="Card"/>
        </State>
        <State name="Card" with="StateManager"/>
        <State name="LevelWin" with="StateManager"/>
    </Flow>)")}});

    // Waiting for First would stall here, as no state of its own will ever close. Card being
    // queued shows that the chain went on to Second.
    EXPECT_TRUE(flow::IsStateQueued(std::string_view("Card")));
    EXPECT_FALSE(flow::IsStateQueued(std::string_view("LevelWin")));
    flow::Pop();
    EXPECT_TRUE(flow::IsStateQueued(std::string_view("LevelWin")));
    EXPECT_FALSE(flow::IsStateQueued(std::string_view("LevelWonSteps")));
}

TEST(LevelModeTest, AModeWithoutRulesPlaysAsTheStoryDoes) {
    test::UseContent({{"calendar/CalendarMode.json", R"({"$type": "LevelModeRules",
        "mode": "CalendarWave", "wonEvent": "WaveWon", "keepsBoostersOnExit": true,
        "isStory": false})"}});
    EXPECT_EQ(CurrentLevelMode(), LevelMode::Normal);
    EXPECT_EQ(LevelModeRules::Current()->wonEvent, "LevelWon");
    // Merge has no rules in the content, so it gets those of the story.
    EXPECT_TRUE(LevelModeRules::Of(LevelMode::Merge)->isStory);
    SetLevelMode(LevelMode::CalendarWave);
    EXPECT_EQ(LevelModeRules::Current()->wonEvent, "WaveWon");
    // The content names no lostEvent for this mode, so the default stands.
    EXPECT_EQ(LevelModeRules::Current()->lostEvent, "ShowPostGameOffer");
    EXPECT_TRUE(LevelModeRules::Current()->keepsBoostersOnExit);
    EXPECT_FALSE(LevelModeRules::Current()->isStory);
    EXPECT_FALSE(IsLatestProgress());  // a wave is no step of the story
}

TEST(LevelModeTest, LoadingHandsOutTheLevelOfTheModeThatPlays) {
    // Static, because the source hands out a bare pointer to it and its lambda captures nothing.
    static LevelData wave;
    wave.custCount = 7;
    const ModeLevelSource source(LevelMode::CalendarWave,
                                 []() -> const LevelData* { return &wave; });
    SetLevelMode(LevelMode::CalendarWave);
    EXPECT_EQ(LevelDataLoader::Me().GetTotalCustomerCount(), 7);
    SetLevelMode(LevelMode::Merge);
    // The source answers for CalendarWave alone, so another mode gets null from it.
    EXPECT_EQ(ModeLevelSource::Current(), nullptr);
}

}  // namespace
}  // namespace corvane::level
