/*
 * Checks how levels are looked up and read from a spreadsheet, and how progress, attempts and
 * losses are counted. The data tests work on objects of their own. The progress tests go through
 * static calls that share one saved state, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include "game/level/data/LevelDataLoader.h"
#include "game/level/data/StreetDataManager.h"
#include "game/level/progress/LevelAttemptsCounter.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "platform/http/Network.h"

namespace corvane::level {
namespace {

using Progress = LevelProgressManager;

TEST(LevelData, RepeatingLevelsGrowWithEachPassUpToTheirBound) {
    StreetData street;
    street.levelsData.resize(20);
    LevelData repeating;
    repeating.goalAmountStartRange = 100;
    repeating.goalAmountEndRange = 300;
    repeating.rangeMultiplier = 40;
    street.infinteLevelsData.assign(5, repeating);
    EXPECT_EQ(street.Level(0), nullptr);
    // Levels 1 to 20 are the street's own, and from 21 on the five repeating ones take turns, each
    // full pass adding 40. Level 32 is 11 past the first, so two passes are done: 100 + 2 * 40 =
    // 180. Level 46 has five behind it and lands on 300 exactly; level 60 has seven, which would
    // make 380, and is held at 300.
    for (const auto& [number, target] : {std::pair{21, 100}, {32, 180}, {46, 300}, {60, 300}}) {
        EXPECT_EQ(street.Level(number)->mainGoalAmount, target) << number;
    }
    street.infinteLevelsData.clear();
    EXPECT_EQ(street.Level(21), nullptr);
}

TEST(LevelData, ASpreadsheetBecomesARestaurant) {
    const StreetDataManager sheets(Json::Parse(R"({
        "streetData": [{"tags": "one"}, {"tags": "two, Rush", "lockedEntitiesPresetId": "p"}],
        "lockedEntitiesPresets": [{"id": "p", "lockedEntities": "fryer,oven"}, {"id": "empty"}],
        "streetIngredientCodes": [{"code": "b", "ingredient": "Bun"}, {"code": "p", "ingredient": "Patty"}]})"));
    // The tags are split at commas, and neither the space before Rush nor its capital hinders the
    // match.
    EXPECT_EQ(sheets.LevelTagged("rush")->levelLockedEntitiesPresetId, "p");
    EXPECT_EQ(sheets.GetLevelLockedEntitiesPreset("p")->toLockEntitiesTags.size(), 2u);
    // A preset that locks nothing is looked up as if it did not exist.
    EXPECT_EQ(sheets.GetLevelLockedEntitiesPreset("empty"), nullptr);
    // Each letter is one ingredient code, and repeats and order are kept.
    EXPECT_EQ(Join(sheets.GetIngredientTypes("bpb"), " "), "Bun Patty Bun");
}

TEST(LevelProgress, FinishingTheNewestRestaurantUnlocksTheNextOnce) {
    std::vector<std::string> unlocked;
    WorldRestaurantUpdateSignal::Get()->Register([&](const WorldRestaurant& it) {
        unlocked.push_back(RestaurantKey(it.world, it.restaurant));
    });
    StreetData second;
    second.id = "W1R2";
    LevelDataLoader::Me().SetStreetData(second);

    Progress::SetLevel(2);
    EXPECT_FALSE(Progress::IsRestuarantUnlocked(1, 2));
    // Level 500 lies past the end of restaurant 1-1 and unlocks 1-2. The increment to 501 must not
    // announce it a second time.
    Progress::SetLevel(500);
    Progress::IncrementLevel();
    Progress::UpdateRestaurant(1, 2, false);
    // The same step in 1-2, the newest by now, opens the next world: W2R1.
    Progress::SetLevel(500);
    EXPECT_EQ(Join(unlocked, " "), "W1R2 W2R1");
    EXPECT_EQ(Progress::GetLastUnlockedWorld(), 2u);
    EXPECT_EQ(Progress::GetLevel(1, 1), 501u);
    EXPECT_EQ(Progress::GetLevel(2, 1), 1u);
}

TEST(LevelProgress, AttemptsAreCountedForTheLastLevelAndLossesUntilAWin) {
    for (const bool isOnline : {true, false, true}) {
        platform::Network::SetOnline(isOnline);
        LevelAttemptsCounter::OnLevelStarted();
        QVLevelLoseCountTracker::OnLevelLost(1);
    }
    // The number is that of the coming attempt, one above the starts so far: three starts give 4,
    // the two online ones give 3, and the untouched level 2 gives 1.
    EXPECT_EQ(LevelAttemptsCounter::GetLevelAttemptNumber(1, 1, 1), 4u);
    EXPECT_EQ(LevelAttemptsCounter::GetOnlineLevelAttemptNumber(1, 1, 1), 3u);
    EXPECT_EQ(LevelAttemptsCounter::GetLevelAttemptNumber(1, 1, 2), 1u);
    EXPECT_EQ(QVLevelLoseCountTracker::GetCountForLevel(1), 3);
    QVLevelLoseCountTracker::OnLevelWon(1);
    EXPECT_EQ(QVLevelLoseCountTracker::GetCountForLevel(1), 0);
}

}  // namespace
}  // namespace corvane::level
