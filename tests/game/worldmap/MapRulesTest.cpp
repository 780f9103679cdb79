/*
 * Checks the rules that decide what the map offers, without running the whole game. Each test
 * writes levels or tables directly, calls one rule and reads the answer. The progress tests work
 * on the shared game data record and world table, so the order of their writes matters.
 */
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/tutorials/Story.h"
#include "game/worldmap/ProgressRepair.h"
#include "game/worldmap/characters/AnchorMeta.h"
#include "game/worldmap/features/IconEnabler.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using persistence::gameDataRecord;
using tutorials::SurroundingMilestones;
using namespace worldmap;

TEST(Milestones, TheWindowFollowsTheLevel) {
    const std::vector<MilestoneData> all{{2}, {5}, {9}, {14}, {20}, {27}};
    // At level 6 two passed milestones stay beside three to come, at level 10 one passed stays,
    // and beyond the end the last three remain.
    const std::pair<int, std::vector<MilestoneData>> cases[] = {
        {1, {{2}, {5}, {9}, {14}}},
        {6, {{2}, {5}, {9}, {14}, {20}}},
        {10, {{9}, {14}, {20}, {27}}},
        {30, {{14}, {20}, {27}}},
    };
    for (const auto& [level, window] : cases) {
        EXPECT_EQ(SurroundingMilestones(level, all).Milestones, window) << level;
    }
    // A list shorter than the window comes back whole, even when every milestone is passed.
    EXPECT_EQ(SurroundingMilestones(9, {{0}, {3}}).Milestones.size(), 2u);
}

TEST(ProgressRepair, FollowsUnlockLevelsThatHaveMoved) {
    int& target = Table()->worlds[0].restaurants[1].TargetLevelToUnlock;
    gameDataRecord->levelProgressData.SetLevel(1, 1, 10);
    gameDataRecord->levelProgressData.SetLevel(9, 9, 3);

    // Level 10 is past a target of 8, but not past 10, so the repair takes the unlock back.
    target = 8;
    level::LevelProgressManager::UpdateRestaurant(1, 2, false);
    target = 10;
    HandleLevelCountReductionInConfig();
    EXPECT_EQ(Place::LastUnlocked(), (Place{1, 1}));
    EXPECT_EQ(Place::Current(), (Place{1, 1}));
    EXPECT_FALSE(level::LevelProgressManager::IsRestuarantUnlocked(1, 2));
    EXPECT_EQ((Place{9, 9}).Level(), 3) << "what the table does not list is left alone";

    // Level 10 is past 9, so this repair unlocks restaurant 2 by itself, and the later target of
    // 20 no longer revokes it.
    target = 9;
    HandleLevelCountReductionInConfig();
    target = 20;
    HandleLevelCountReductionInConfig();
    EXPECT_EQ(Place::LastUnlocked(), (Place{1, 2})) << "a finished restaurant stays finished";
}

TEST(IconEnabler, GoesByTheFurthestRestaurant) {
    gameDataRecord->progress.lastUnlockedRestaurant = 3;
    gameDataRecord->levelProgressData.SetLevel(2, 1, 12);
    EXPECT_TRUE(IconEnableConditionResolver::IsUnlockConditionMet({2, 1, 12}));
    // Earlier restaurants pass whatever level is asked, and later ones fail even at level 1.
    EXPECT_TRUE(IconEnableConditionResolver::IsUnlockConditionMet({1, 2, 99}));
    EXPECT_FALSE(IconEnableConditionResolver::IsUnlockConditionMet({2, 2, 1}));
}

TEST(AnchorMeta, MovesOnOnceItsActionsAreUsedUp) {
    AnchorMeta anchor{
        .actions = {{ActionType::Selfie, 1, {"Selfie"}}, {ActionType::MoveForward, 2, {"Walk"}}},
        .MaxRepeatBound = 50};
    int selfies = 0;
    // Counting over 50 choices makes the check independent of when the selfie comes up.
    for (int i = 0; i < 50; ++i) selfies += anchor.SelectAnimation().action == ActionType::Selfie;
    EXPECT_EQ(selfies, 1);
    EXPECT_EQ(anchor.SelectAnimation().animation, "Walk");
}

}  // namespace
}  // namespace corvane::test
