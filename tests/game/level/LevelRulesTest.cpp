/*
 * Plays single rules of a level through signals and the level clock: streaks, payment, sub goals,
 * the time limit and the passing of a won level. Each test opens the counter first, then activates
 * the goals it needs and reads the outcome from the goal manager or the shared score object. Time
 * passes only through RunFor and Step, so a streak or limit runs out at a known point.
 */
#include "../customers/Counter.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/level/progress/WonLevel.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::test {
namespace {

using namespace level;

class LevelRules : public Counter {
protected:
    static void ServeDishes(int count) {
        while (count-- > 0) Fire<kitchen::SuccessfulFoodItemServeResultData>();
    }
    static Ref<LevelGoalManager> Goals() { return LevelGoalManager::Instance(); }

    // The same score object that the rules write to, so a test may also change it, as the time
    // limit test does with totalTime.
    Ref<LevelScoreDataSO> score = Resources::Only<LevelScoreDataSO>();
};

TEST_F(LevelRules, AStreakPaysEachStepCountsOnceAndRunsOutOnTheLevelClock) {
    Open(0);
    ServeDishes(3);
    // With the clock stopped, ten seconds do not age the streak. The fourth dish therefore still
    // continues it.
    GameplayTimerManager::Instance()->StopTimer();
    RunFor(10);
    GameplayTimerManager::Instance()->StartTimer(true);
    ServeDishes(1);
    // The third dish pays 3 and the fourth 5. The streak is counted just once, under the length it
    // ended with, so Combo4x is 1 and Combo3x stays 0.
    EXPECT_EQ(Score("ComboCoins"), 3 + 5);
    EXPECT_EQ(Score("Combo3x"), 0);
    EXPECT_EQ(Score("Combo4x"), 1);
    RunFor(3);
    EXPECT_EQ(score->comboStreak, 0);

    // Five dishes end the streak at once; half a second is far less than the time a shorter one
    // was given.
    ServeDishes(5);
    RunFor(0.5);
    EXPECT_EQ(score->comboStreak, 0);
}

TEST_F(LevelRules, OnlyMoneyBecomesCoinsAndAWonHardLevelPaysDouble) {
    data.levelDifficulty = "Hard";
    data.mainGoalType = MainGoalType::Likes;
    Open();
    Goals()->ActivateMainGoal(MainGoalType::Likes, 1);
    Serve({"Tea"});
    RunFor(1);
    EXPECT_TRUE(score->levelMainGoalResultData->IsReached());
    // The argument true gives the plain amount and false the doubled one.
    EXPECT_EQ(score->GetScoreToCurrency(true), 13);
    EXPECT_EQ(score->GetScoreToCurrency(false), 26);
}

TEST_F(LevelRules, ASlipFailsItsSubGoalOnceAndCanBeForgiven) {
    int announcements = 0;
    SignalManager::Subscribe<LevelSubGoalFailedSignal>(this, [&] { ++announcements; });
    Open(0);
    Goals()->ActivateSubGoal(SubGoalType::DontTrash);
    const auto food = GameObject::Create("food");
    Fire(kitchen::TrashingSignal{food, false});
    // The failed sub goal keeps hold of the object that caused it.
    EXPECT_EQ(Goals()->TryGetFailedSubGoal().value().trashedObject, food);
    Goals()->ResetLevelScoreData();
    // With the flag set to true, a trashing leaves the sub goal unfailed and sends no second
    // announcement.
    Fire(kitchen::TrashingSignal{food, true});
    EXPECT_FALSE(Goals()->TryGetFailedSubGoal());
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(Score("DishesTrashed"), 1);
}

TEST_F(LevelRules, TheTimeLimitFailsBelowTheTargetAndCanBeExtended) {
    Open(0);
    const auto clock = GameplayTimerManager::Instance();
    // The handler stops the clock when time is up, which is why timeRunning is false at the end.
    SignalManager::Subscribe<GameplayTimerEndedSignal>(this, [=] { clock->StopTimer(); });
    clock->StopTimer();
    Goals()->ActivateMainGoal(MainGoalType::Dishes, 1);
    Goals()->ActivateSubGoal(SubGoalType::Timer, 2);
    clock->StartTimer(true);
    // Three seconds overrun the limit of 2 with no dish served, so the sub goal fails.
    RunFor(3);
    EXPECT_TRUE(Goals()->TryGetFailedSubGoal());

    Goals()->ResetLevelScoreData();
    // Forgiving the failure is not enough, as the time is used up. Two more seconds are added, and
    // the one dish is served after the first of them, so the next end of time finds the target
    // met.
    score->totalTime += 2;
    clock->StartTimer(true);
    RunFor(1);
    ServeDishes(1);
    RunFor(2);
    EXPECT_FALSE(score->timeRunning);
    EXPECT_FALSE(Goals()->TryGetFailedSubGoal());
}

TEST_F(LevelRules, TheWinScreenPassesTheWonLevelWithItsLifeOnceHoweverOftenItShows) {
    Open(0);
    economy::LifeSystem& lives = economy::LifeSystem::Me();
    lives.Reduce();
    lives.Reduce();  // two short of full, so that a second life given back would show
    const unsigned before = lives.Balance();
    MarkWonLevel();
    const auto screen = Spawn("<LevelCompletePopup/>");
    Step();
    for (int i = 0; i < 2; ++i) {
        // Hiding and showing the same popup runs its activation again, which must not pass the
        // level twice.
        screen->SetActive(false);
        Step();
        screen->SetActive(true);
        Step();
    }
    // Shown anew, and passed again as a launch passes a marked level: the mark is spent.
    Spawn("<LevelCompletePopup/>");
    Step();
    PassWonLevel();
    EXPECT_EQ(LevelProgressManager::GetLevel(), 2u);
    EXPECT_EQ(lives.Balance(), before + 1);
}

}  // namespace
}  // namespace corvane::test
