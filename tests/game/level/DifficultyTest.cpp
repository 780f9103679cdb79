/*
 * Plays losses and wins against the adjustment of customer patience and reads the wait time that
 * comes out. Losses go straight to the manager, while wins reach it as signals; what it decides is
 * applied when Patience asks a new DDAWaitTimeResolver about the fixture's level. The decision
 * therefore outlives any one resolver. A test sets the level's traits first and then calls Begin,
 * which hands a copy of the level to the loader.
 */
#include "../customers/Counter.h"
#include "game/core/level/LevelSignals.h"
#include "game/level/difficulty/DDAFirebaseAsset.h"
#include "game/level/difficulty/DDAWaitTimeResolver.h"
#include "game/level/difficulty/QVDDAManager.h"
#include "game/persistence/store/LocalDataStore.h"

namespace corvane::test {
namespace {

using namespace level;
using testing::AllOf;
using testing::Ge;
using testing::Le;

/// Customers wait 100 seconds when nothing is adjusted.
class Difficulty : public Counter {
protected:
    void Begin() {
        // Both ends are equal, so a changed Patience can come from the adjustment alone.
        data.waitTime = {100, 100};
        Open(0);
        LevelDataLoader::Me().RestaurantData().levelsData.push_back(data);
        judge = Spawn<QVDDAManager>();
    }
    static void Win(int fullCombos) {
        while (fullCombos-- > 0) Fire(kitchen::ComboServedSignal{5});
        Fire(kitchen::ComboServedSignal{4});
        Fire(LevelEndGrantSignal{.isWon = true});
    }
    float Patience() const { return DDAWaitTimeResolver().GetWaitTimeForLevel(data); }

    Ref<QVDDAManager> judge;
};

// One loss changes nothing and the second adds about 20 percent. The win takes that back and
// restarts the count, so the next single loss again has no effect.
TEST_F(Difficulty, RepeatedLossesBuyPatienceUntilAWin) {
    Begin();
    judge->OnLevelLose();
    EXPECT_EQ(Patience(), 100);
    judge->OnLevelLose();
    EXPECT_THAT(Patience(), AllOf(Ge(119.9f), Le(121.1f)));
    Win(1);  // of none possible
    EXPECT_EQ(Patience(), 100);
    judge->OnLevelLose();
    EXPECT_EQ(Patience(), 100);
}

TEST_F(Difficulty, AHardLevelIsNeverEasedAndIsTightenedLess) {
    data.levelDifficulty = "Hard";
    data.maxDishCount = 10;
    Begin();
    for (int loss = 0; loss < 3; ++loss) judge->OnLevelLose();
    EXPECT_EQ(Patience(), 100);
    // One full combo against a maxDishCount of 10 does not yet tighten the wait; two do, by about
    // 5 percent.
    Win(1);  // exactly the threshold
    EXPECT_EQ(Patience(), 100);
    Win(2);
    EXPECT_THAT(Patience(), AllOf(Ge(94.9f), Le(96.1f)));
    // Patience reads this object, not the loader's copy, so the same decision is now applied as
    // for a normal level: about 10 percent.
    data.levelDifficulty.clear();
    EXPECT_THAT(Patience(), AllOf(Ge(89.9f), Le(91.1f)));
}

/// The stored percentages, as the record keeps them.
struct StoredPercentages {
    float currentIncreasePercentage = 0;
    float currentDecreasePercent = 0;
    FIELDS(currentIncreasePercentage, currentDecreasePercent)
};

TEST_F(Difficulty, TheRecordNotesThePercentageLastApplied) {
    Begin();
    DDAWaitTimeResolver::IncreaseWaitTimeForNextLevelBy(3);
    // Called for its effect: applying the percentage is what notes it in the record.
    Patience();
    DDAWaitTimeResolver::DecreaseWaitTimeForNextLevelBy(4);
    Patience();
    DDAWaitTimeResolver::ResetWaitTimeDDA();  // saves, keeping both
    // Closing the store makes the next Main() open it again, so the values compared are the saved
    // ones.
    persistence::LocalDataStore::CloseMain();
    const auto stored =
        persistence::LocalDataStore::Main().GetKey<StoredPercentages>("DDA_WAIT_TIME");
    EXPECT_EQ(stored.currentIncreasePercentage,
              DDAFirebaseAsset::Get()->LoseWaitTimeIncreasePercentage);
    EXPECT_EQ(stored.currentDecreasePercent,
              DDAFirebaseAsset::Get()->WinWaitTimeDecreasePercentForNormalLevel);
}

TEST_F(Difficulty, SwitchedOffItForgetsItsLastDecision) {
    // An increase is left standing before the switch goes off, so a patience of 100 shows that it
    // was dropped, not just that no new one was made.
    DDAWaitTimeResolver::IncreaseWaitTimeForNextLevelBy(10);
    DDAFirebaseAsset::Get()->IsFeatureActive = false;
    Begin();
    for (int loss = 0; loss < 3; ++loss) judge->OnLevelLose();
    EXPECT_EQ(Patience(), 100);
}

}  // namespace
}  // namespace corvane::test
