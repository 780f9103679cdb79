#include "engine/reflect/Serialize.h"
#include "engine/support/Json.h"
#include "game/achievements/Achievements.h"
#include "game/core/kitchen/FoodItemSO.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StateEvent.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/rewards/RewardController.h"
#include "game/persistence/store/LocalDataStore.h"
#include "game/persistence/sync/DataMappings.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace achievements;
using testing::ElementsAre;
using testing::Pair;

AchiviementJson Definition(int id, std::string action, std::string performedOn,
                           AchievementType type, std::vector<int> targets, unsigned world = 0,
                           unsigned restaurant = 0) {
    AchiviementJson record{.AchievementId = id,
                           .ActionTypeString = std::move(action),
                           .PerformedOn = std::move(performedOn),
                           .achievementType = static_cast<int>(type),
                           .WorldIndex = world,
                           .SubWorldIndex = restaurant};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        record.milestones.push_back({.MilestoneId = static_cast<int>(i) + 1,
                                     .MilestoneCondition = targets[i],
                                     .RewardID = "gems_1"});
    }
    return record;
}

AchievementsHolder Holder(std::vector<AchiviementJson> records) {
    AchievementsHolder holder;
    holder.PopoulateFromJson({std::move(records)});
    return holder;
}

TEST(AchievementProgress, AStarredStepCarriesOverAndReportsTheLaterMilestoneFirst) {
    const auto holder =
        Holder({Definition(1, "ServeD", "", AchievementType::Starred, {10, 10, 9})});
    ProgressJson entry = NewProgress(*holder.Find(1));
    std::vector<int> completed;
    const MilestoneCompleted note = [&](int, int milestone) { completed.push_back(milestone); };
    Progress(entry, 8, note);
    Progress(entry, 15, note);
    EXPECT_THAT(completed, ElementsAre(2, 1));
    EXPECT_EQ(entry.currentMilestoneId, 3);
    EXPECT_EQ(entry.Milestone(3)->progress, 3);
    EXPECT_FALSE(entry.IsComplete());
    Progress(entry, -5, note);
    EXPECT_EQ(entry.Milestone(3)->progress, 0);
    // Claims come one per milestone, in order, and no more.
    EXPECT_EQ(PendingRewardMilestone(entry), 1);
    EXPECT_TRUE(RewardCollected(entry));
    EXPECT_EQ(PendingRewardMilestone(entry), 2);
    EXPECT_TRUE(RewardCollected(entry));
    EXPECT_FALSE(RewardCollected(entry));
}

TEST(AchievementProgress, EachCompletionOfAnInfiniteAchievementPaysOnceForItsOnlyMilestone) {
    const auto holder = Holder({Definition(1, "Spend", "", AchievementType::Infinite, {5})});
    ProgressJson entry = NewProgress(*holder.Find(1));
    int completions = 0;
    Progress(entry, 12, [&](int, int) { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(entry.currentMilestoneId, 3);
    EXPECT_EQ(entry.Milestone(1)->progress, 2);
    EXPECT_TRUE(entry.IsComplete() && entry.CanProgress());
    for (int claim = 0; claim < 2; ++claim) {
        EXPECT_EQ(PendingRewardMilestone(entry), 1);
        EXPECT_EQ(entry.GetFirstPendingMilestoneOrCurrentMilestone().milestoneId, 1);
        EXPECT_TRUE(RewardCollected(entry));
    }
    EXPECT_FALSE(entry.IsRewardsPending());
    EXPECT_FALSE(RewardCollected(entry));
}

TEST(AchievementProgress, ABrokenStreakRestartsOnlyTheMilestoneStillToReach) {
    const auto holder =
        Holder({Definition(1, "WinLossStreak", "", AchievementType::OneTime, {3}),
                Definition(2, "WinLossStreak", "", AchievementType::Starred, {2, 4})});
    ProgressJson once = NewProgress(*holder.Find(1));
    ProgressJson starred = NewProgress(*holder.Find(2));
    Progress(once, 3, {});
    EXPECT_TRUE(RewardCollected(once));
    Progress(starred, 3, {});
    for (ProgressJson* entry : {&once, &starred}) MilestoneReset(*entry);
    EXPECT_TRUE(once.IsComplete());
    EXPECT_TRUE(once.Milestone(1)->isRewardCollected);
    EXPECT_EQ(once.Milestone(1)->progress, 3);
    // The second of the starred one starts again; the first stays reached and to be claimed.
    EXPECT_EQ(starred.Milestone(1)->progress, 2);
    EXPECT_EQ(starred.Milestone(2)->progress, 0);
    EXPECT_TRUE(starred.IsRewardsPending());
}

TEST(AchievementProgress, TheWholeAchievementCompletesBeforeItsMilestonesAndOnlyOnce) {
    const auto holder = Holder({Definition(1, "ServeD", "", AchievementType::Starred, {4, 6}),
                                Definition(2, "Spend", "", AchievementType::Infinite, {5})});
    std::vector<std::string> told;
    const MilestoneCompleted milestone = [&](int id, int number) {
        told.push_back(Format("{0}.{1}", id, number));
    };
    const AchievementCompleted achievement = [&](int id) { told.push_back(std::to_string(id)); };
    ProgressJson starred = NewProgress(*holder.Find(1));
    Progress(starred, 3, milestone, achievement);
    EXPECT_TRUE(told.empty());
    Progress(starred, 9, milestone, achievement);
    EXPECT_THAT(told, ElementsAre("1", "1.2", "1.1"));

    told.clear();
    ProgressJson endless = NewProgress(*holder.Find(2));
    Progress(endless, 12, milestone, achievement);
    Progress(endless, 5, milestone, achievement);
    EXPECT_THAT(told, ElementsAre("2", "2.1", "2.1", "2.1"));
}

TEST(AchievementSegments, ACompletedAchievementMarksEverySegmentThatHoldsItUntilCollected) {
    SegmentToAchievementMap map;
    map.PopoulateFromJson({{{.id = 1, .AchievementsInThisSegment = {10, 11}},
                            {.id = 2, .AchievementsInThisSegment = {11}},
                            {.id = 3, .AchievementsInThisSegment = {12}}}});
    map.UpdateSegmentProgress(11);
    map.UpdateSegmentProgress(99);
    ASSERT_TRUE(map.HasUpdatesInSegments());
    std::vector<int> ids;
    for (const SegmentDataObject* segment : map.GetUpdatedSegments()) ids.push_back(segment->id);
    EXPECT_THAT(ids, ElementsAre(1, 2));
    EXPECT_FALSE(map.HasUpdatesInSegments());
    EXPECT_TRUE(map.GetUpdatedSegments().empty());
}

TEST(AchievementProgress, ARaisedTargetTakesBackWhatHadCarriedOverAndLosesNothing) {
    const auto holder =
        Holder({Definition(1, "ServeD", "", AchievementType::Starred, {10, 10, 10})});
    struct Case {
        int claimed, milestone, target;
        bool isRaised;
        std::vector<int> progress;
        int current;
    };
    // Before each raise: 10 and 10 complete, 4 on the third; `claimed` rewards taken.
    for (const Case& raise : std::vector<Case>{{0, 1, 15, true, {15, 9, 0}, 2},
                                               {0, 1, 40, true, {24, 0, 0}, 1},
                                               {1, 2, 12, true, {10, 12, 2}, 3},
                                               {1, 1, 15, false, {10, 10, 4}, 3},
                                               {0, 2, 10, false, {10, 10, 4}, 3},
                                               {0, 4, 20, false, {10, 10, 4}, 3}}) {
        ProgressJson entry = NewProgress(*holder.Find(1));
        Progress(entry, 24, [](int, int) {});
        for (int claim = 0; claim < raise.claimed; ++claim) RewardCollected(entry);
        EXPECT_EQ(RaiseTarget(entry, raise.milestone, raise.target), raise.isRaised);
        std::vector<int> progress;
        for (const MilestoneProgress& milestone : entry.milestones) {
            progress.push_back(milestone.progress);
            EXPECT_EQ(milestone.isComplete, milestone.progress >= milestone.target);
        }
        EXPECT_EQ(progress, raise.progress) << "milestone " << raise.milestone;
        EXPECT_EQ(entry.currentMilestoneId, raise.current) << "milestone " << raise.milestone;
    }
}

TEST(AchievementProgress, ChangedTargetsAreReconciledAndAMilestoneTheFileLostIsSkipped) {
    const auto holder = Holder({Definition(1, "ServeD", "", AchievementType::Starred, {8, 20, 30}),
                                Definition(2, "ServeD", "", AchievementType::Starred, {10, 20})});
    ProgressionJson saved{{
        {.achievementID = 1,
         .achievementType = 2,
         .milestones = {{1, 4, 5}, {2, 3, 20}, {3, 1, 30}}},
        {.achievementID = 2,
         .achievementType = 2,
         .milestones = {{1, 12, 15}, {2, 0, 20}, {7, 4, 40}}},
    }};
    SyncTargetDataWithConfig(saved, holder);
    const ProgressJson& merged = saved.achivements[0];
    // 4 + 3 + 1 reaches the new target of 8: the milestone is complete, and the next is current.
    EXPECT_EQ(merged.Milestone(1)->progress, 8);
    EXPECT_TRUE(merged.Milestone(1)->isComplete);
    EXPECT_EQ(merged.currentMilestoneId, 2);
    const ProgressJson& lowered = saved.achivements[1];
    EXPECT_EQ(lowered.milestones.size(), 2u);
    EXPECT_TRUE(lowered.Milestone(1)->isComplete);
    EXPECT_EQ(lowered.Milestone(2)->progress, 2);
    EXPECT_EQ(lowered.currentMilestoneId, 2);
    EXPECT_TRUE(lowered.IsRewardsPending());
}

TEST(AchievementSheets, ContinuationRowsAddMilestonesAndSegmentsAchievements) {
    const auto achievements = engine::FromJson<AchievementsJson>(
        engine::Json::Parse(AchievementDataConverter::ConvertJson(R"({"achievements": [
        {"AchievementID": "7", "Action": "ServeD", "AchievementType": "Starred", "MileStoneID": 1,
         "Milestone1Amount": 5, "Reward_ID": "gems_1", "MilestoneDescription": "Serve",
         "MilestoneDescriptionKey": "AchServe"},
        {"AchievementID": "", "MileStoneID": 2, "Milestone1Amount": 10, "MilestoneDescription": "More"},
        {"AchievementID": "", "MileStoneID": 3, "Milestone1Amount": 20},
        {"AchievementID": "", "MileStoneID": 0}]})")));
    ASSERT_EQ(achievements.achievements.size(), 1u);
    const auto& milestones = achievements.achievements[0].milestones;
    ASSERT_EQ(milestones.size(), 3u);
    EXPECT_EQ(milestones[2].MilestoneDescription, "Serve");
    EXPECT_EQ(milestones[0].MilestoneDescLocID, "AchServe");
    EXPECT_EQ(milestones[1].MilestoneDescLocID, "");
    EXPECT_EQ(FromJson(achievements.achievements[0]).actionType, ActionType::ServeD);
    const auto segments = engine::FromJson<SegmentsJson>(engine::Json::Parse(
        SegmentDataConverter::ConvertJson(R"({"Segments": [{"SegmentID": "3", "AchievementID": 10},
        {"SegmentID": "", "AchievementID": 11}, {"SegmentID": "", "AchievementID": 12}]})")));
    EXPECT_THAT(segments.segments.at(0).AchievementsInThisSegment, ElementsAre(10, 11, 12));
    EXPECT_ANY_THROW(SegmentDataConverter::ConvertJson(R"({"Segments": [{"SegmentID": ""}]})"));
}

AchievementEvent Dish(kitchen::FoodItemType type, std::string name,
                      std::vector<std::string> items) {
    AchievementEvent event;
    event.AddUpdateValue(AchievementConstants::MainFoodType, type);
    event.AddUpdateValue(AchievementConstants::DishName, std::move(name));
    event.AddUpdateValue(AchievementConstants::FoodItemComponent, std::string("Dish"));
    event.AddUpdateValue(AchievementConstants::DishItems, std::move(items));
    return event;
}

TEST(AchievementTracking, ServedDishesMatchByKindNameOrSomeIngredientsAndCookedOnesByAll) {
    const AchievementEvent burger =
        Dish(kitchen::FoodItemType::Dish, "Burger", {"Bun", "Pty", "Chs"});
    const struct {
        const char* key;
        bool served;
        bool cooked;
    } cases[] = {
        {"Dish-Common", true, true},    {"Dish-Burger", true, true},
        {"Dish-Bun_Pty", true, false},  {"Dish-Chs_Pty_Bun", true, true},
        {"Dish-Bun_Tom", false, false}, {"Beverage-Common", false, false},
    };
    for (const auto& it : cases) {
        EXPECT_EQ(MatchesServedDish(it.key, burger), it.served) << it.key;
        EXPECT_EQ(MatchesCookedDish(it.key, burger), it.cooked) << it.key;
    }
}

struct Pipelines : testing::Test {
    void Build(std::vector<AchiviementJson> records) {
        holder = Holder(std::move(records));
        pipeline = std::make_unique<Pipeline>(
            holder, BaseAchievementHandler{[this](const std::vector<int>& ids, int amount) {
                                               for (const int id : ids) totals[id] += amount;
                                           },
                                           [this](const std::vector<int>& ids) {
                                               for (const int id : ids) totals[id] = 0;
                                           }});
    }

    AchievementsHolder holder;
    std::unique_ptr<Pipeline> pipeline;
    std::map<int, int> totals;
};

TEST_F(Pipelines, OnlyTheHighestComboOfAStreakCountsAndOnlyWhereItsScopeReaches) {
    Build({Definition(3, "Combo", "3x", AchievementType::OneTime, {5}),
           Definition(9, "Combo", "3x", AchievementType::OneTime, {5}, 2, 1),
           Definition(4, "Combo", "4x", AchievementType::OneTime, {5}),
           Definition(5, "Combo", "5x", AchievementType::OneTime, {5}),
           Definition(6, "Combo", "", AchievementType::OneTime, {50}, 1, 1),
           Definition(7, "Combo", "", AchievementType::OneTime, {50}, 1, 2),
           Definition(8, "Combo", "", AchievementType::OneTime, {50}, 2)});
    for (int streak = 1; streak <= 5; ++streak) Fire(level::ComboAchievedSignal{streak});
    EXPECT_TRUE(totals.empty()) << "nothing counts before the next frame";
    Step();
    EXPECT_EQ(totals[3], 0);
    EXPECT_EQ(totals[4], 0);
    EXPECT_EQ(totals[5], 1);
    EXPECT_EQ(totals[6], 5);
    EXPECT_FALSE(totals.contains(7) || totals.contains(8) || totals.contains(9))
        << "a combo here takes back nothing of another restaurant's";
}

TEST_F(Pipelines, TimeInTheBackgroundOrPausedIsNotTimeSpentInTheGame) {
    Build({Definition(12, "TimeSpent", "InGame", AchievementType::Infinite, {900})});
    const auto screenChange = [this] {
        flow::StateMachineEventSignal().Invoke("ScreenChange");
        Step();
        return std::exchange(totals[12], 0);
    };
    screenChange();
    RunFor(30);
    // Four days away, and a while in the window behind another.
    Frame::NotifyFocus(false);
    Frame::NotifyPause(true);
    Clock::Skip(4 * 86400);
    RunFor(20);
    Frame::NotifyFocus(true);
    Frame::NotifyPause(false);
    RunFor(10);
    EXPECT_NEAR(screenChange(), 40, 1);
    EXPECT_EQ(screenChange(), 0);
}

struct Claims : testing::Test {
    Claims() {
        economy::CurrencyManager::Me();
        economy::RewardController::Me();
        manager = AchievementDataManager::Me();
        manager->Load();
    }
    static std::uint32_t Gems() {
        return economy::CurrencyManager::Get(persistence::CurrencyTypes::PremiumCurrency);
    }

    Ref<AchievementDataManager> manager;
};

TEST_F(Claims, AClaimPaysOnceAndIsOnDiskAtOnce) {
    ASSERT_TRUE(manager->IsLoaded());
    const std::uint32_t before = Gems();
    EXPECT_FALSE(manager->Claim(101)) << "nothing to claim yet";
    manager->ProgressAchievements({101}, 5);
    EXPECT_TRUE(manager->HasAnyPendingReward());
    EXPECT_TRUE(manager->Claim(101));
    EXPECT_FALSE(manager->Claim(101));
    EXPECT_EQ(Gems(), before + 2);
    persistence::LocalDataStore::CloseMain();
    EXPECT_EQ(achievementRecord->Find(101)->rewardsReceivedCount, 1);
    EXPECT_FALSE(manager->HasAnyPendingReward());
}

TEST_F(Claims, ARecordRestoredFromTheCloudIsReconciledWithTheDefinitions) {
    manager->ProgressAchievements({101}, 3);
    MilestoneProgress& first = achievementRecord->Find(101)->milestones.front();
    first.target = 2;  // as an older version of the game saved it
    first.progress = 3;
    Fire<persistence::DidCompleteServerToLocalSync>();
    const ProgressJson& restored = *achievementRecord->Find(101);
    EXPECT_EQ(restored.milestones.front().target, 5);
    EXPECT_EQ(restored.milestones.front().progress, 3);
    EXPECT_FALSE(manager->GetCompletionStatus(101));
}

TEST_F(Claims, ASegmentPaysOnceWhenAllOfItIsDone) {
    const SegmentDataObject& segment = *manager->SegmentMap().GetSegment(1, 1);
    EXPECT_FALSE(manager->ClaimSegment(segment.id));
    for (const int id : segment.AchievementsInThisSegment) {
        const AchievementDataObject& definition = *manager->Definitions().Find(id);
        for (const auto& milestone : definition.milestones) {
            manager->ProgressAchievements({id}, milestone.MilestoneCondition);
        }
    }
    EXPECT_EQ(manager->GetProgressOfSegment(segment),
              static_cast<int>(segment.AchievementIdsHash.size()));
    const std::uint32_t before = Gems();
    EXPECT_TRUE(manager->ClaimSegment(segment.id));
    EXPECT_FALSE(manager->ClaimSegment(segment.id));
    EXPECT_EQ(Gems(), before + 20);
    EXPECT_TRUE(manager->HasPendingRewardsInRange(1, 1));
    EXPECT_FALSE(manager->HasPendingRewardsInRange(2, 6));
}

}  // namespace
}  // namespace corvane::test
