/*
 * Checks clan quests from their stored progress, through the draw by league odds and the listeners
 * that count play, to the change of day that pays finished quests and draws new ones. Progress is
 * kept in one shared record, and an update for a quest without an entry is dropped, so a test
 * creates the entry before it initialises a listener. Listeners are driven by firing the game's
 * own signals and judged by what reaches that record. The last test covers which quest links are
 * eligible.
 */
#include "game/analytics/public/Analytics.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/quests/QuestManager.h"
#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/rewards/RewardController.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "support/Scene.h"

namespace corvane::clans::quests {
namespace {

using Data = QuestsPlayfabData;

// Two difficulties: the first has a target of 3, the second a target of 6. The listener tests
// depend on these numbers.
Quest MakeQuest(int id, RepetitionType type, std::string listener = "serve_dish") {
    return {.id = id,
            .type = type,
            .questListenerId = std::move(listener),
            .isActive = true,
            .targetData = {{1, 3, "clan_quest_1"}, {2, 6, "clan_quest_2"}}};
}

TEST(QuestRecord, AClaimedQuestStaysOutOfTheDrawOnlyWhileItsIdIsListed) {
    Data::CreateProgressDataObject(MakeQuest(1, RepetitionType::Infinite), 1, -1, -1, "");
    Data::CreateProgressDataObject(MakeQuest(2, RepetitionType::Finite), 1, -1, -1, "");
    const auto stamp = Data::Data().questGeneratedTimestamp;
    // The clock moves on, so a timestamp made again would differ from the first.
    Clock::Skip(60);
    // Quest 1 already has an entry among the infinite ones. Asking again with the finite type adds
    // none there either, so both lists stay at one.
    Data::CreateProgressDataObject(MakeQuest(1, RepetitionType::Finite), 2, 0, 0, "");
    EXPECT_EQ(Data::Data().questGeneratedTimestamp, stamp) << "a quest with an entry makes none";
    EXPECT_EQ(Data::InfiniteQuestProgress().size(), 1u);
    EXPECT_EQ(Data::FiniteQuestProgress().size(), 1u);

    // A claim puts the id on the completed list; clearing that list is what lets an infinite quest
    // be drawn again.
    Data::RewardGivenForQuest(1);
    EXPECT_TRUE(Data::IsQuestCompleted(1));
    Data::ClearCompletedQuestList();
    EXPECT_FALSE(Data::IsQuestCompleted(1));

    EXPECT_FALSE(Data::IsQuestCompleted(2));
    // Quest 2 was not claimed. Dropping its progress entry is what marks it completed, while the
    // infinite entry simply goes.
    Data::ClearQuestProgressList();
    EXPECT_TRUE(Data::IsQuestCompleted(2)) << "a finite quest whose day is over is done for good";
    EXPECT_TRUE(Data::InfiniteQuestProgress().empty());
    Data::UpdateProgressForQuest(99, 5);  // no entry: nothing
}

TEST(QuestRecord, TheGenerationDayIsTheDayOfTheMonthOfTheLocalClock) {
    // No set has been generated yet; 0 is not a day of a month, so it cannot match one.
    EXPECT_EQ(Data::QuestGeneratedDate(), 0);
    // Half an hour before midnight on the 31st: read in a zone one hour ahead, it would be day 1.
    Data::Data().questGeneratedTimestamp = DateTime(2027, 1, 31, 23, 30).UnixSeconds();
    EXPECT_EQ(Data::QuestGeneratedDate(), 31);
}

TEST(QuestRecord, TheClanCounterStartsAgainWhileTheLifetimeOneGrows) {
    // Both counters go to 1, the reset takes only the clan's back to 0, and the next quest makes
    // them 1 and 2.
    Data::IncrementQuestCompletedCount();
    Data::ResetQuestCompletedInCurrentClan();
    Data::IncrementQuestCompletedCount();
    EXPECT_EQ(Data::TotalQuestsCompletedInCurrentClan(), 1);
    EXPECT_EQ(Data::NumberOfQuestsCompleted(), 2);
}

TEST(QuestDraw, TheLeagueOddsPickTheDifficulty) {
    QuestDetailsJson catalogue;
    // The odds add up in order. In league 2 rolls 1 to 50 give difficulty 1, 51 to 80 give 2 and
    // 81 upwards 3. League 3 adds up to only 70.
    catalogue.questProbabilities = {
        {.leagueNumber = 2, .questDifficultyData = {{1, 50}, {2, 30}, {3, 20}}},
        {.leagueNumber = 3, .questDifficultyData = {{1, 40}, {2, 30}}}};
    // Two rows fall outside the odds and get difficulty 1: league 7, which has no entry, and roll
    // 71 in league 3, which is past its sum.
    const struct {
        int league, roll, difficulty;
    } cases[] = {{2, 1, 1},  {2, 50, 1}, {2, 51, 2}, {2, 80, 2}, {2, 81, 3},
                 {2, 99, 3}, {7, 42, 1}, {3, 70, 2}, {3, 71, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(QuestManager::GetDifficultyBasedOnLeague(catalogue, c.league, c.roll),
                  c.difficulty)
            << "league " << c.league << ", roll " << c.roll;
    }
}

TEST(QuestListeners, CountsOfALevelAreKeptOnlyWhenItIsWon) {
    const Quest quest = MakeQuest(5, RepetitionType::Infinite);
    Data::CreateProgressDataObject(quest, 2, -1, -1, "");
    const auto table = Resources::Only<QuestListenerInfoSO>();
    ASSERT_TRUE(table);
    auto listener = table->GetListenerWithId("serve_dish");
    ASSERT_TRUE(listener);
    // Starts at difficulty 2, so the target is 6. The listener holds the dishes of a level back
    // and writes them to the record only when the level ends.
    listener->Initialise(quest, 2, false, -1, -1);
    const auto serve = [](int dishes) {
        for (int i = 0; i < dishes; ++i) Fire(kitchen::SuccessfulFoodItemServeResultData{});
    };
    serve(4);
    // Left at its defaults, the signal stands for a level that was not won, and the four dishes
    // are thrown away.
    Fire(level::LevelEndGrantSignal{});
    EXPECT_EQ(Data::GetQuestProgressData(5)->progress, 0) << "a level given up counts nothing";
    serve(4);
    Fire(level::LevelEndGrantSignal{.isWon = true});
    EXPECT_EQ(Data::GetQuestProgressData(5)->progress, 4);
    // A won level is added whole: 4 + 4 = 8 goes past the target of 6 and is not cut down to it.
    // From then on the quest is done and further wins add nothing.
    serve(4);
    Fire(level::LevelEndGrantSignal{.isWon = true});
    EXPECT_EQ(Data::GetQuestProgressData(5)->progress, 8) << "it passes the target once";
    serve(4);
    Fire(level::LevelEndGrantSignal{.isWon = true});
    EXPECT_EQ(Data::GetQuestProgressData(5)->progress, 8) << "then it stops counting";
    EXPECT_FALSE(table->GetListenerWithId("no_such_listener"));
}

TEST(QuestListeners, AGivenUpLevelEndsARunOfWinsThatIsNotDone) {
    const Quest quest = MakeQuest(6, RepetitionType::Infinite, "win_streak");
    Data::CreateProgressDataObject(quest, 1, -1, -1, "");
    auto listener = Resources::Only<QuestListenerInfoSO>()->GetListenerWithId("win_streak");
    // At difficulty 1 the run needs three wins. Two wins and a loss fall back to 0; three wins
    // reach the target, after which a loss takes nothing away.
    listener->Initialise(quest, 1, false, -1, -1);
    Fire(level::LevelEndGrantSignal{.isWon = true});
    Fire(level::LevelEndGrantSignal{.isWon = true});
    Fire(level::LevelEndGrantSignal{});
    EXPECT_EQ(Data::GetQuestProgressData(6)->progress, 0);
    for (int i = 0; i < 3; ++i) Fire(level::LevelEndGrantSignal{.isWon = true});
    Fire(level::LevelEndGrantSignal{});
    EXPECT_EQ(Data::GetQuestProgressData(6)->progress, 3) << "a finished run stays finished";
}

TEST(QuestListeners, EachRewardedVideoCountsOnceForTheAdQuest) {
    const Quest quest = MakeQuest(7, RepetitionType::Infinite, "ad_watch");
    Data::CreateProgressDataObject(quest, 1, -1, -1, "");
    auto listener = Resources::Only<QuestListenerInfoSO>()->GetListenerWithId("ad_watch");
    ASSERT_TRUE(listener);
    listener->Initialise(quest, 1, false, -1, -1);
    // No level end is fired here, unlike for the serving quest. Two videos stay below the target
    // of 3, so both must count.
    Fire<monetization::RewardAdWatchComplete>();
    Fire<monetization::RewardAdWatchComplete>();
    EXPECT_EQ(Data::GetQuestProgressData(7)->progress, 2) << "saved at once, with no level";
}

/// The "*_sourced" events that analytics heard while it lives: "NAME TEXTS... AMOUNT".
struct Sourced : engine::Tracked {
    // Registers under this object and adds one line for each matching event, in the order they are
    // heard. Events sent before it was made are not in the list.
    Sourced() {
        analytics::SendAnalyticsSignal::Get()->Register(
            {this, [this](const analytics::AnalyticsSignalDetails& details) {
                 for (const auto& event : details.providerAndDetails) {
                     if (!event.eventName.ends_with("_sourced")) continue;
                     std::string line = event.eventName;
                     for (const auto& text : event.attributes) {
                         // Attributes without a value are left out, so a line holds only the texts
                         // that were filled in.
                         if (!text.value.empty()) line += " " + text.value;
                     }
                     // Only the first metric is taken, as the amount.
                     if (!event.metrics.empty()) line += Format(" {0}", event.metrics[0].value);
                     lines.push_back(line);
                 }
             }});
    }
    std::vector<std::string> lines;
};

/// A player past the clans' opening, in a clan of no league.
struct QuestDay : testing::Test {
    // Also called by hand in the middle of a test, after the resolver was reset, to register the
    // clan system again.
    void SetUp() override {
        level::LevelProgressManager::SetLevel(12);
        DependencyResolver::Register<IClanSystem, ClanSystem>();
        economy::CurrencyManager::Me();
        economy::RewardController::Me();
    }
    // Turned into an int so that it can be added to and compared with the quests' int rewards.
    static int Coins() {
        return int(economy::CurrencyManager::Get(persistence::CurrencyTypes::GrindCurrency));
    }
};

TEST_F(QuestDay, TheDayStartsWithAFullSetAndOneListenerEach) {
    auto& manager = QuestManager::Me();
    manager.TryStart();
    ASSERT_TRUE(manager.IsStarted());
    const auto ids = manager.GetActiveQuestIds();
    // Each slot is filled, and the listener count must match: a quest without a listener would not
    // be counted, and a spare one could count twice.
    EXPECT_EQ(int(ids.size()), QuestManager::NumberOfQuestSlots());
    EXPECT_EQ(manager.ListenerCount(), int(ids.size()));
    for (const int id : ids) {
        EXPECT_FALSE(Contains(QuestDataResolver::Me().GetDeeplinkForQuestId(id), "w-1r-1"))
            << "a link of any restaurant leads to the latest";
    }
}

TEST_F(QuestDay, ANewDayPaysTheFinishedQuestsAndDrawsAnotherSet) {
    // Spawned for the analytics events that the check on the coins needs; the step lets it start
    // before coins move.
    test::Spawn(R"(<Object with="CurrencyAnalytics"/>)");
    test::Step();
    QuestManager::Me().TryStart();
    const auto ids = QuestManager::Me().GetActiveQuestIds();
    ASSERT_FALSE(ids.empty());
    auto& resolver = QuestDataResolver::Me();
    const int done = ids.front();
    // Used here as the short way to a finished quest: one notification is due afterwards, and the
    // new day pays for it.
    resolver.DiscardQuest(done, resolver.GetDifficultyForActiveQuest(done));
    // Read while the quest is still active, because the new day draws another set.
    const int coins =
        resolver.GetCoinRewardForQuestId(done, resolver.GetDifficultyForActiveQuest(done));
    EXPECT_EQ(resolver.NotificationCount(), 1u);

    // Acts like a fresh start of the game: what was registered goes and is set up again, while the
    // stored progress stays and still holds the unpaid quest.
    DependencyResolver::Reset();
    SetUp();
    // 86400 seconds are one whole day, so the day of the month differs from the one on which the
    // set was made.
    Clock::Skip(86400);
    // Made just before the start of the new day, so its lines hold only what that start sends.
    const Sourced told;
    const int before = Coins();
    // Notices the new day, pays what was finished and draws the next set. The managers are fetched
    // again from here on instead of using the earlier reference.
    QuestManager::Me().TryStart();
    EXPECT_EQ(Coins(), before + coins) << "the finished quest is paid with the end of its day";
    // Told as a claim is: once, with the coins paid.
    EXPECT_THAT(told.lines,
                testing::ElementsAre(Format("coin_sourced clan clan_quest {0}", coins)));
    EXPECT_EQ(QuestManager::Me().ListenerCount(),
              int(QuestManager::Me().GetActiveQuestIds().size()));
    // The paid quest must leave no notification behind, or the player would be called to claim it
    // again.
    EXPECT_EQ(QuestDataResolver::Me().NotificationCount(), 0u);
}

}  // namespace
}  // namespace corvane::clans::quests

namespace corvane::clans::quests {
namespace {

// This checker and the next give fixed answers, so a result shows which condition was asked.
struct Refuses final : IFeatureQuestEligibleChecker {
    bool IsFeatureEligible(int, int) override { return false; }
};
struct Accepts final : IFeatureQuestEligibleChecker {
    bool IsFeatureEligible(int, int) override { return true; }
};
// Made at namespace scope, so both types exist under their names before a test runs. The table
// below refers to them by exactly these texts.
const FeatureQuestEligibleCheckerType refuses(
    "Refuses",
    []() -> std::unique_ptr<IFeatureQuestEligibleChecker> { return std::make_unique<Refuses>(); });
const FeatureQuestEligibleCheckerType accepts(
    "Accepts",
    []() -> std::unique_ptr<IFeatureQuestEligibleChecker> { return std::make_unique<Accepts>(); });

TEST(QuestEligibility, TheFirstConditionOfALinkDecides) {
    FeatureQuestEligibilityCheckerDataSO table;
    // "player_room" has a refusing condition before an accepting one. The refusal stands, so a
    // later condition does not overrule an earlier one.
    table.featureQuestEligibleConditionData = {
        {"Refuses", "player_room"}, {"Accepts", "player_room"}, {"Accepts", "kvr"}};
    EXPECT_FALSE(table.IsFeatureEligible("player_room", 1, 1));
    EXPECT_TRUE(table.IsFeatureEligible("kvr", 1, 1));
    EXPECT_TRUE(table.IsFeatureEligible("upgrade_mart", 1, 1)) << "no condition: eligible";
    // The longer link does not count as "player_room", so no condition applies to it and it is
    // eligible where the plain link is refused.
    EXPECT_TRUE(table.IsFeatureEligible("player_room?x", 1, 1)) << "links match as they stand";
}

}  // namespace
}  // namespace corvane::clans::quests
