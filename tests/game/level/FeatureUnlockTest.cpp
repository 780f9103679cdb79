/*
 * Checks that features open by the furthest progress, not by where the player stands, and that a
 * level marked as won is passed once at a later launch.
 */
#include "game/level/progress/WonLevel.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "support/Scene.h"

namespace corvane::level {
namespace {

using Progress = LevelProgressManager;
using worldmap::FeatureType;

TEST(FeatureUnlock, GoesByTheFurthestLevelWhereverThePlayerIs) {
    persistence::gameDataRecord->progress.lastUnlockedWorld = 2;
    persistence::gameDataRecord->progress.lastUnlockedRestaurant = 3;
    Progress::UpdateRestaurant(2, 1, false);
    Progress::SetLevel(12);
    EXPECT_TRUE(IsLatestProgress());
    Progress::UpdateRestaurant(1, 1, false);
    EXPECT_FALSE(IsLatestProgress());

    // World 1 lies behind the furthest world, so level 40 there counts as met. In restaurant 2-1
    // the level reached decides: 12 is met and 13 is not, even while the player is in 1-1.
    EXPECT_TRUE(IsConditionMet({2, 1, 12}));
    EXPECT_TRUE(IsConditionMet({1, 2, 40}));
    EXPECT_FALSE(IsConditionMet({2, 1, 13}));
    EXPECT_FALSE(IsFeatureUnlockedInLaterRestaurant(2, 3));
    EXPECT_TRUE(IsFeatureUnlockedInLaterRestaurant(2, 4));

    EXPECT_TRUE(IsFeatureUnlocked(FeatureType::Common));
    EXPECT_FALSE(IsFeatureUnlocked(FeatureType::Clans));
    // Clans stays locked until a check exists for it. The check is a named object, so it still
    // stands at the next line.
    const FeatureUnlockCheck check(FeatureType::Clans, [] { return IsConditionMet({2, 1, 1}); });
    EXPECT_TRUE(IsFeatureUnlocked(FeatureType::Clans));
}

TEST(WonLevel, ALaunchPassesAWonLevelWhoseWinScreenNeverCameOnce) {
    economy::LifeSystem& lives = economy::LifeSystem::Me();
    Progress::SetLevel(7);
    lives.Reduce();
    MarkWonLevel();
    // The first launch moves level 7 to 8 and gives the life back; the second finds the mark
    // spent.
    for (int launch = 0; launch < 2; ++launch) PassWonLevel();
    EXPECT_EQ(Progress::GetLevel(), 8u);
    EXPECT_EQ(lives.Balance(), lives.Max());

    // A mark at a level that the player has since left by another way is dropped at launch.
    MarkWonLevel();
    Progress::SetLevel(3);
    // The mark was made at level 8, so a launch at level 3 discards it. Back at 8, the next launch
    // has nothing to pass; a surviving mark would give 9.
    PassWonLevel();
    Progress::SetLevel(8);
    PassWonLevel();
    EXPECT_EQ(Progress::GetLevel(), 8u);
}

}  // namespace
}  // namespace corvane::level
