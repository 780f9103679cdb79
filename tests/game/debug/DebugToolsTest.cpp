/*
 * Tests the tools behind the debug panel: who may open it, how typed cheat values are read,
 * jumping to a restaurant and resetting one feature. The access and parsing tests pass plain
 * values in and compare the answer, while the jump and reset tests work on the shared player
 * records and read them back. Two globals and one registered handler let the jump test see whether
 * a feature's unlock was run.
 */
#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
#include "game/debug/access/DebugAccessRules.h"
#include "game/debug/progress/ContentUnlockFTUEData.h"
#include "game/debug/progress/RestaurantUnlockDebug.h"
#include "game/events/streak/StreakRecords.h"
#include "game/persistence/records/GameData.h"
#include "game/room/RoomProgress.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using debug::AccessQuestion;
using debug::CheatInput;
using debug::DebugCheat;
using persistence::Deployment;
using persistence::gameDataRecord;
using worldmap::Place;

// Blocking an environment is a default, not a ban: a developer's device or a listed player still
// gets in. A release build overrides all of that, so even DEV on a developer's device is refused.
TEST(DebugAccess, OpensForAPermittedEnvironmentDeviceOrPlayerButNeverInARelease) {
    debug::DebugAccessRules rules;
    rules.blockedEnvironments = {Deployment::RELEASE};
    const std::vector<std::string> players{"P1"};
    struct Case {
        AccessQuestion question;
        bool isGranted;
    };
    const Case cases[] = {
        {{.environment = Deployment::DEV}, true},
        {{.environment = Deployment::RELEASE}, false},
        {{.environment = Deployment::RELEASE, .isDevDevice = true}, true},
        {{.environment = Deployment::RELEASE, .playerId = "P1"}, true},
        {{.environment = Deployment::RELEASE, .playerId = "P2"}, false},
        {{.isReleaseBuild = true, .environment = Deployment::DEV, .isDevDevice = true}, false},
    };
    for (const auto& [question, isGranted] : cases) {
        EXPECT_EQ(debug::IsAccessGranted(question, rules, players), isGranted)
            << EnumName(question.environment) << " " << question.playerId;
    }
    // An empty list reads as missing setup and refuses, though taken literally it would block
    // nobody.
    const debug::DebugAccessRules unset;
    EXPECT_FALSE(debug::IsAccessGranted({.environment = Deployment::DEV, .isDevDevice = true},
                                        unset, players))
        << "with no environment blocked the rules were never set up";
}

TEST(DebugCheat, ReadsOnlyWhatFitsItsKind) {
    using Kind = CheatInput::Kind;
    EXPECT_EQ(DebugCheat::Read(" 250 ", Kind::Unsigned)->whole, 250);
    EXPECT_EQ(DebugCheat::Read("-3", Kind::Integer)->whole, -3);
    EXPECT_DOUBLE_EQ(DebugCheat::Read("0.5", Kind::Decimal)->decimal, 0.5);
    // The whole text has to fit the kind: 12x fails for its tail, 1.5 for its fraction, and
    // 9999999999 is above 4294967295, the largest 32-bit unsigned value.
    for (const char* text : {"", "  ", "-3", "12x", "1.5", "9999999999", "ten"}) {
        EXPECT_FALSE(DebugCheat::Read(text, Kind::Unsigned)) << text;
    }
    // A cheat needs a finite value: nan is no number, and 1e400 exceeds what a double holds, about
    // 1.8e308.
    EXPECT_FALSE(DebugCheat::Read("nan", Kind::Decimal));
    EXPECT_FALSE(DebugCheat::Read("1e400", Kind::Decimal));
}

bool isTestFeatureOpen = false;
int testHandlerRuns = 0;
// Creating the handler at namespace scope registers it under its name before the tests run, so the
// unlock data can refer to it by that text.
const debug::UnlockHandler testHandler({.name = "TestDebugUnlockHandler",
                                        .execute = [] { ++testHandlerRuns; },
                                        .isUnlocked = [] { return isTestFeatureOpen; }});

TEST(RestaurantJump, CompletesEveryEarlierRestaurantAndOpensTheChosenOneAtItsFirstLevel) {
    debug::ContentUnlockFTUEData unlocks;
    // The second name matches no handler and must be passed over without stopping the jump.
    unlocks.contentUnlockData = {{worldmap::FeatureType::Common, "TestDebugUnlockHandler"},
                                 {worldmap::FeatureType::Common, "NoSuchHandler"}};
    const std::vector<Place> choices = debug::RestaurantUnlockDebug::Choices();
    ASSERT_GE(choices.size(), 3u);
    // The third choice leaves two restaurants before it to complete, hence three progress entries
    // in all.
    const Place target = choices[2];
    isTestFeatureOpen = true;
    debug::RestaurantUnlockDebug::Jump(target, unlocks);

    const auto& progress = gameDataRecord->progress;
    EXPECT_EQ(progress.currentWorld, target.world);
    EXPECT_EQ(progress.currentRestaurant, target.position);
    EXPECT_EQ(progress.lastUnlockedRestaurant, target.Id());
    auto& levels = gameDataRecord->levelProgressData;
    for (const Place& done : {choices[0], choices[1]}) {
        const auto next = worldmap::Table()->GetNextRestaurant(done.world, done.position);
        const auto* entry = levels.GetRestaurantProgress(done.world, done.position);
        ASSERT_TRUE(entry) << done.Label();
        EXPECT_TRUE(entry->completedAllLevels);
        // A finished restaurant is left at the level just past the one that opens its successor: a
        // target of 10 gives 11.
        EXPECT_EQ(entry->level, next.restaurant->TargetLevelToUnlock + 1u);
    }
    ASSERT_TRUE(levels.GetRestaurantProgress(target.world, target.position));
    EXPECT_EQ(target.Level(), 1);
    EXPECT_FALSE(levels.GetRestaurantProgress(target.world, target.position)->completedAllLevels);
    EXPECT_EQ(testHandlerRuns, 1);

    isTestFeatureOpen = false;
    debug::RestaurantUnlockDebug::Jump(target, unlocks);
    EXPECT_EQ(testHandlerRuns, 1) << "a feature that is still closed is left alone";
    EXPECT_EQ(levels.levelProgressDetailsCollection.size(), 3u) << "a second jump adds nothing";
}

TEST(RestaurantJump, OffersEveryRestaurantOfTheWorldsOnShowInOrder) {
    const std::vector<Place> choices = debug::RestaurantUnlockDebug::Choices();
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front(), (Place{1, 1}));
    for (std::size_t i = 1; i < choices.size(); ++i) {
        // Strictly rising ids rule out duplicates as well as a wrong order.
        EXPECT_LT(choices[i - 1].Id(), choices[i].Id());
    }
}

TEST(ProgressReset, StartsOneFeatureAfreshAndKeepsTheOthers) {
    // Three features are given progress so that a reset reaching too far would show: PlayerRoom
    // may clear its own record only, and KVR has its fields inside gameDataRecord, which holds the
    // restaurant progress too.
    room::roomRecord->isFTUECompleted = true;
    room::roomRecord->ftueIndex = 3;
    room::roomRecord.Save();
    streak::streakRecord->playedUnlockSequence = true;
    streak::streakRecord.Save();
    gameDataRecord->kvrFtueIndex = 4;
    gameDataRecord.Save();

    const debug::ProgressReset* reset = debug::ProgressReset::Find("PlayerRoom");
    ASSERT_TRUE(reset);
    reset->steps.reset();
    EXPECT_FALSE(room::roomRecord->isFTUECompleted);
    EXPECT_EQ(room::roomRecord->ftueIndex, 0);
    EXPECT_TRUE(streak::streakRecord->playedUnlockSequence);
    EXPECT_EQ(gameDataRecord->kvrFtueIndex, 4);

    debug::ProgressReset::Find("KVR")->steps.reset();
    EXPECT_EQ(gameDataRecord->kvrFtueIndex, 0);
    EXPECT_FALSE(gameDataRecord->IsKvrPopupShown);
    EXPECT_FALSE(debug::ProgressReset::Find("NoSuchFeature"));
}

}  // namespace
}  // namespace corvane::test
