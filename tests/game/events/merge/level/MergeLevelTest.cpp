/*
 * Checks the levels of the merge event, from customers and order plans to the paying of a win.
 * Moods, looks, plans and content are tried alone, while the tests on MergeLevelPlay run a real
 * kitchen and play the customers by firing their signals. The kitchen answers with level signals,
 * which the fixture counts, and progress is read from the event record that MergeEventAdapter
 * shares. A win comes after a delay, so a test lets time run before it looks for one. Two further
 * tests begin with a record whose win is still unpaid and let the adapter's check settle it.
 */
#include <set>

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/public/Grant.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/level/AskProbabilitySystem.h"
#include "game/events/merge/level/CustomerArt.h"
#include "game/events/merge/level/Customers.h"
#include "game/events/merge/level/GamePlay.h"
#include "game/events/merge/level/LevelManager.h"
#include "support/Scene.h"

namespace corvane::merge {
namespace {

using test::RunFor;
using test::Spawn;

TEST(MergeMoods, EachMoodFiresOnceAsTheBarEntersIt) {
    // A point holds from its value up to the next higher one. The bar begins in the range of c, so
    // 1 and 0.8 fire nothing; 0.69 is below 0.7 and enters b, and 0.29 is below 0.3 and enters a.
    // Under the lowest point the bar gets c, the highest one.
    TriggerPointManager moods({{0, "a"}, {0.3f, "b"}, {0.7f, "c"}});
    const struct {
        float bar;
        const char* fired;
    } steps[] = {{1, nullptr}, {0.8f, nullptr}, {0.69f, "b"}, {0.5f, nullptr},
                 {0.29f, "a"}, {0.1f, nullptr}, {-0.01f, "c"}};
    for (const auto& [bar, fired] : steps) {
        // Null means that the mood stayed the same; it is compared as an empty trigger.
        const AnimationPoints* point = moods.UpdateStatusPoint(bar);
        EXPECT_EQ(point ? point->trigger : "", fired ? fired : "") << bar;
    }
}

TEST(MergeCustomerTypes, AnEventsOwnEntryComesFirstAndATypeThatMayNotComeSendsARegular) {
    MergeEventGenericAssets shared;
    shared.customers = {{.allowed = true, .token = 1, .type = CustomerTypes::Regular},
                        {.allowed = true, .token = 3, .type = CustomerTypes::Royal},
                        {.allowed = false, .token = 4, .type = CustomerTypes::Loyal}};
    MergeEventSpecificAssets event;
    // The event closes Royal although the shared list allows it. The event's entry decides, so the
    // search does not go on to token 3 but falls back to the regular with token 1.
    event.customerOverrides = {{.allowed = true, .token = 5, .type = CustomerTypes::Impatient},
                               {.allowed = false, .token = 6, .type = CustomerTypes::Royal}};
    const struct {
        CustomerTypes type;
        int token;  ///< of the entry chosen
    } cases[] = {
        {CustomerTypes::Impatient, 5},   // the event's own
        {CustomerTypes::Royal, 1},       // allowed by all events, not by this one
        {CustomerTypes::Loyal, 1},       // allowed by none
        {CustomerTypes::Indecisive, 1},  // in no holder
        {CustomerTypes::Regular, 1},
    };
    for (const auto& [type, token] : cases) {
        const CustomerInfo* info = FindCustomerInfo(type, &event, &shared);
        ASSERT_TRUE(info) << EnumName(type);
        EXPECT_EQ(info->token, token) << EnumName(type);
    }
    shared.customers[0].allowed = false;
    // Comparing addresses shows that the result points into the shared list and is no copy, so it
    // must not outlive that list. The event may be null.
    EXPECT_EQ(FindCustomerInfo(CustomerTypes::Regular, nullptr, &shared), &shared.customers[0])
        << "a regular comes even when it may not";
}

TEST(MergeCustomerArt, EachTypeWearsOneOfItsLooksAndAnyOtherTheDefault) {
    CustomerArtHolder holder;
    holder.defaultCustomerArt = Template<CustomerArtAnimator>("MergeRegular1");
    // Loyal has an entry without looks and Indecisive has no entry; both must end at the default.
    holder.customerArts = {{CustomerTypes::Royal,
                            {Template<CustomerArtAnimator>("MergeRoyal1"),
                             Template<CustomerArtAnimator>("MergeRoyal2")}},
                           {CustomerTypes::Loyal, {}}};
    std::set<std::string> royals;
    // Looks are drawn anew on each call. At even odds, forty draws miss one of two looks about
    // once in 2^39 runs, so the test needs no seed.
    for (int i = 0; i < 40; ++i)
        royals.insert(holder.GetCustomerArtByType(CustomerTypes::Royal).Path());
    EXPECT_EQ(royals, (std::set<std::string>{"MergeRoyal1", "MergeRoyal2"}));
    EXPECT_EQ(holder.GetCustomerArtByType(CustomerTypes::Loyal).Path(), "MergeRegular1");
    EXPECT_EQ(holder.GetCustomerArtByType(CustomerTypes::Indecisive).Path(), "MergeRegular1");
}

TEST(MergeOrderPlan, SharesRoundHalfToEvenAndGapsGoToTheLikeliest) {
    AskProbabilitySystem worked(10, {{1, 50}, {2, 30}, {3, 20}}, {{{"A", 2}, 60}, {{"B", 1}, 40}});
    const auto plan = worked.GetDishesForOrder(12);
    // Ten customers at 50, 30 and 20 percent are 5, 3 and 2 customers with 1, 2 and 3 dishes: 5 +
    // 6 + 6 = 17. Of these, 60 percent is 10.2 and 40 percent is 6.8, which gives the 10 and 7
    // below.
    EXPECT_EQ(plan.maxDishesAsPerProbability, 17);
    EXPECT_EQ(std::ranges::count(plan.orderDishes, Dish{"A", 2}), 10);
    EXPECT_EQ(std::ranges::count(plan.orderDishes, Dish{"B", 1}), 7);

    // 2.5 and 2.5 round to 2 and 2: the fifth customer goes to the likeliest size.
    AskProbabilitySystem halves(5, {{1, 40}, {2, 60}}, {{{"A", 1}, 100}});
    const auto split = halves.GetDishesForOrder(0);
    ASSERT_EQ(split.customerWithOrderCount.size(), 2u);
    // Of five customers, 40 percent are 2 and 60 percent are 3, listed in the order of the sizes.
    EXPECT_EQ(split.customerWithOrderCount[0].numOfCustomer, 2);
    EXPECT_EQ(split.customerWithOrderCount[1].numOfCustomer, 3);

    // A revive's customers are planned behind the dishes already planned.
    const auto grown = halves.AddAdditionalCustomers(1);
    EXPECT_GT(grown.orderDishes.size(), split.orderDishes.size());
    EXPECT_TRUE(
        std::equal(split.orderDishes.begin(), split.orderDishes.end(), grown.orderDishes.begin()));
}

TEST(MergeContent, RefusesACustomerWhoCouldLeaveBeforeItOrders) {
    // Both rules are broken by one level: a wait of 8 s begun at half patience leaves 4 s, under
    // the 5 s needed, and the only order size is 0.
    auto data = *TryFromJsonText<EventCoreData>(R"({"events": [{"id": 1, "levels": {"levels": [
        {"levelNo": 1, "customerCount": {"min": 1, "max": 1},
         "orderCountProbability": [{"count": 0, "probability": 100}],
         "customerWaitTime": [{"type": 5, "waitTimeRange": {"min": 8, "max": 20},
                               "initialPercentage": 0.5}]}]}}]})");
    const auto problems = ContentProblems(data);
    for (const char* expected : {"indecisive customer needs more than 5 s", "at least one dish"}) {
        // Any problem may hold the fragment, so other complaints about this sparse data do not
        // fail the test.
        EXPECT_TRUE(std::ranges::any_of(problems, [&](const std::string& problem) {
            return Contains(problem, expected);
        })) << expected;
    }
}

/// The shipped event 1 running, and one play of its second level with the customers' side
/// played by hand through the signals the customers send.
struct MergeLevelPlay : testing::Test, Tracked {
    void SetUp() override {
        economy::CurrencyManager::Me();
        // Set before CheckCurrentInfo, so that the check finds the event unlocked at 0 and starts
        // it.
        Core().unlockTrigger = EventTrigger{.isSingleTriggerValue = true, .triggerValue = 0};
        ASSERT_TRUE(ResourcesManager::Me().StartDownloadMetaData());
        MergeEventAdapter::Me().CheckCurrentInfo();
        ASSERT_TRUE(Current());
        // Must come before LevelStartSignal, as the kitchen takes its level from the record when
        // it starts.
        Current()->nextLevel = 2;
        SignalManager::Subscribe<LevelFinishSignal>(this, [this] { ++wins; });
        SignalManager::Subscribe<LevelFailSignal>(this, [this] { ++losses; });
        SignalManager::Subscribe<DontDestroyGamePlaySignal>(this, [this] { ++revives; });
        kitchen = Spawn<KitchenManager>("<Object with=\"GamePlayTimerManager KitchenManager\"/>");
        Fire<LevelStartSignal>();
        // Stops here if the shipped level is too small, since the tests count their customers from
        // this number.
        ASSERT_GE(kitchen->MaxCustomerToServe(), 3);
    }

    static MergeEvent* Current() { return MergeEventAdapter::Me().CurrentEvent(); }
    // Hands out the loaded configuration itself, not a copy, so what a test writes here is what
    // the game code reads.
    static MergeEventLiveOpsInfo& Core() {
        return Resources::Load<MergeCoreFirebaseConfig>("RemoteConfig/MergeCoreConfigCore")
            ->liveOpsInfo;
    }
    // The third value is the tokens that the customer pays. The last one is true when those tokens
    // fly first and so arrive later.
    static void Served(int token = 2) { Fire(CustomerFullyServedSignal{0, 0, token, false}); }
    // A failure takes two signals, the failure and then the exit, in the same way as a real
    // customer sends both.
    static void Failed() {
        Fire<CustomerFailedSignal>();
        Fire(CustomerExitSignal{0, 0, CustomerTypes::Regular, 1});
    }
    // Counts from the level's total and not from who is still unserved. After one customer served
    // by hand, ServeAllBut(1) therefore serves everyone.
    void ServeAllBut(int left) {
        for (int i = 0; i < kitchen->MaxCustomerToServe() - left; ++i) Served();
    }

    Ref<KitchenManager> kitchen;
    int wins = 0;
    int losses = 0;
    int revives = 0;
};

TEST_F(MergeLevelPlay, EveryoneServedWinsAfterAMomentAndPaysTheTokensWithTheNextLevel) {
    const long long before = Current()->token;
    ServeAllBut(0);
    EXPECT_EQ(wins, 0) << "the last customer's exit plays out first";
    // Deciding is the gap between the last customer served and the win, in which a failure can
    // still undo it.
    EXPECT_EQ(kitchen->State(), LevelState::Deciding);
    RunFor(0.3);
    EXPECT_EQ(wins, 1);
    // Each customer pays 2, so the sum follows the size of the shipped level instead of a fixed
    // number.
    EXPECT_EQ(Current()->token, before + 2 * kitchen->MaxCustomerToServe());
    EXPECT_EQ(Current()->nextLevel, 3);
    EXPECT_EQ(Current()->levelAttemptCount, 0);
    EXPECT_EQ(Current()->wonLevel, 0) << "the win is paid and its mark gone in one step";
    EXPECT_FALSE(kitchen->IsClockRunning());
}

TEST_F(MergeLevelPlay, AFailureWhileTheLastCustomerLeavesTakesTheWinAway) {
    ServeAllBut(0);
    // The mark carries the number of the level and is set as the last customer is served, before
    // LevelFinishSignal goes out.
    ASSERT_EQ(Current()->wonLevel, 2);
    Failed();
    EXPECT_EQ(Current()->wonLevel, 0) << "no launch may pay the win that the failure took";
    // Longer than the 0.3 s after which a win is told, so one that was still pending would show up
    // here.
    RunFor(0.5);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(revives, 1) << "the revive is on in the shipped configuration";
    EXPECT_EQ(Current()->nextLevel, 2);
}

TEST_F(MergeLevelPlay, ARevivedLevelNeedsItsExtraCustomersAndCanBeWonThen) {
    ServeAllBut(1);
    Failed();
    Failed();
    // Two failures bring a single offer.
    ASSERT_EQ(revives, 1);
    EXPECT_EQ(kitchen->State(), LevelState::ReviveOffered);
    const int total = kitchen->MaxCustomerToServe();
    Fire<ContinueLevelGamePlaySignal>();
    EXPECT_EQ(kitchen->CustomerServeFailedCount(), 0);
    EXPECT_EQ(kitchen->MaxCustomerToServe(), total + Core().reviveBoosterInfo.customersToBeAdded);
    // Read after the revive has raised the total, so that the loop fires exactly the customers
    // still lacking.
    const int missing = kitchen->MaxCustomerToServe() - kitchen->CustomerFullyServedCount();
    for (int i = 0; i < missing; ++i) Served();
    RunFor(0.3);
    EXPECT_EQ(wins, 1);
}

TEST_F(MergeLevelPlay, WithTheReviveOffTheLevelIsLostWhenTooManyFail) {
    // True turns the revive off. The level has already begun, so the kitchen has to read the
    // switch when the customers fail and not at its start.
    Core().reviveBoosterInfo.reviveKillSwitch = true;
    Failed();
    Failed();
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(Current()->nextLevel, 2) << "a lost level pays nothing and stays";
}

TEST_F(MergeLevelPlay, APlayGoneBeforeItsDelaysEndCountsAndWinsNothing) {
    const long long before = Current()->token;
    Fire(CustomerFullyServedSignal{0, 0, 2, true});  // its tokens fly for a second
    ServeAllBut(1);
    // Everyone is served: the win is saved now, for a launch after a kill to pay.
    EXPECT_EQ(Current()->wonLevel, 2);
    // The tokens still in flight are counted already, as the sum takes 2 for that customer too.
    EXPECT_EQ(Current()->wonLevelTokens,
              Current()->token - before + 2 * kitchen->MaxCustomerToServe());
    Destroy(kitchen->Object());
    // Outlasts both the second of the flying tokens and the delay of the win, so a callback that
    // survived the kitchen would be noticed.
    RunFor(1.5);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(Current()->nextLevel, 2);
    EXPECT_EQ(Current()->wonLevel, 0) << "a play left or started over wins nothing";
}

TEST_F(MergeLevelPlay, AnIndecisiveCustomerOutOfPatienceBeforeItOrdersLeavesAsAFailure) {
    const auto customer = Spawn<CustomerBehaviour>("<MergeCustomer/>");
    CustomerInfo info;
    info.type = CustomerTypes::Indecisive;
    int failures = 0;
    SignalManager::Subscribe<CustomerFailedSignal>(this, [&failures] { ++failures; });
    // Stays empty until an exit arrives, so a missing signal is told apart from one with default
    // values.
    std::optional<CustomerExitSignal> exit;
    SignalManager::Subscribe<CustomerExitSignal>(
        this, [&exit](const CustomerExitSignal& signal) { exit = signal; });
    customer->Setup(7, 2, info, {{"noodles", 1}}, 0);
    // Far more than the patience it has, so it runs out before the customer has named its order.
    customer->PatientMeter()->UpdatePatientMeterBy(-1000);
    RunFor(1);
    ASSERT_TRUE(exit);
    // The dish that it never got to ask for still counts as pending.
    EXPECT_EQ(exit->PendingOrder, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(customer->ServeDish({"noodles", 1})) << "a leaving customer takes nothing";
}

TEST_F(MergeLevelPlay, APatienceBarStandsBetweenTheRoomsPosesYetRunsOutOnTime) {
    const auto customer = Spawn<CustomerBehaviour>("<MergeCustomer/>");
    CustomerInfo info;
    info.type = CustomerTypes::Regular;
    customer->Setup(3, 2, info, {{"noodles", 1}}, 0);
    const auto meter = customer->PatientMeter();
    meter->StartDecreasePatient();
    const auto bar = customer->Object()->Find("patience")->GetComponent<Slider>();
    ASSERT_TRUE(bar);
    // A set keeps each value once, so its size tells how often the bar moved in sixty frames. The
    // bounds of 14 and 16 allow one pose more or less, depending on where the first falls.
    std::set<float> shown;
    for (int frame = 0; frame < 60; ++frame) {
        test::Step();
        shown.insert(bar->Value());
    }
    EXPECT_GE(shown.size(), 14u) << "fifteen times a second, not sixty";
    EXPECT_LE(shown.size(), 16u);
    // The bar may trail the meter by one pose, 1/15 s, here as a share of the whole time. With a
    // MaxTime of 30 s that would be about 0.0022.
    EXPECT_NEAR(bar->Value(), meter->PatientBar(), 1 / (15 * meter->MaxTime()));

    int over = 0;
    SignalManager::Subscribe<PatientMeeterOverSignal>(this, [&over] { ++over; });
    // Leaves 0.02 s on the meter, more than one frame of 1/60 s but less than two, so it ends on
    // the second step.
    meter->UpdatePatientMeterBy(0.02f - meter->PatientTime());
    test::Step();
    test::Step();
    EXPECT_EQ(over, 1) << "the end waits for no pose";
    EXPECT_EQ(bar->Value(), 0);
}

/// Gives every customer the same look.
struct OneLook : ICustomerArtRetriever {
    // Puts itself in place as the retriever when made and withdraws when destroyed, so it serves
    // only within the scope that holds it.
    OneLook() { Set(this); }
    ~OneLook() { Clear(this); }
    Template<CustomerArtAnimator> GetCustomerArtByType(CustomerTypes) const override {
        return Template<CustomerArtAnimator>("MergeRoyal1");
    }
};

TEST_F(MergeLevelPlay, ACustomersLookPlaysTheMoodsOfItsPatienceAndCheersAsItLeavesServed) {
    // Has to stand before the customer is set up, because the customer asks the retriever for its
    // look.
    const OneLook look;
    const auto customer = Spawn<CustomerBehaviour>(R"(<MergeCustomer outfit="guest-napkin"/>)");
    CustomerInfo info;
    info.type = CustomerTypes::Regular;
    customer->Setup(3, 2, info, {{"noodles", 1}}, 0);
    const auto art = customer->CustomerAnimator();
    ASSERT_TRUE(art);
    const auto animator = art->Object()->GetComponent<Animator>();
    const auto outfit = art->Object()->Find("outfit");
    EXPECT_TRUE(outfit->IsActiveSelf()) << "the event dresses its customers";
    RunFor(0.1);
    EXPECT_EQ(animator->CurrentState(), "Calm");
    const auto meter = customer->PatientMeter();
    for (const auto& [share, mood] : {std::pair{0.45f, "Worried"}, {0.15f, "Angry"}}) {
        // The meter takes a change and not a target, so the time left is subtracted. With a
        // MaxTime of 20 s and 19.8 s left, a share of 0.45 gives 9 - 19.8 = -10.8.
        meter->UpdatePatientMeterBy(share * meter->MaxTime() - meter->PatientTime());
        RunFor(0.1);
        EXPECT_EQ(animator->CurrentState(), mood);
    }
    ASSERT_TRUE(customer->ServeDish({"noodles", 1}));
    // Read without letting time run, so the serving call itself has to switch the state.
    EXPECT_EQ(animator->CurrentState(), "Happy");
}

/// The record as a kill left it: the last customer of level 2 served, its 6 tokens not yet paid.
MergeEvent& WinCutShort() {
    economy::CurrencyManager::Me();
    MergeLevelPlay::Core().unlockTrigger =
        EventTrigger{.isSingleTriggerValue = true, .triggerValue = 0};
    EXPECT_TRUE(ResourcesManager::Me().StartDownloadMetaData());
    auto& adapter = MergeEventAdapter::Me();
    adapter.EventData().AddNewEvent(1, {}, {});
    MergeEvent& event = *adapter.CurrentEvent();
    event.eventStartedOn = EventNowSeconds();
    // The 10 tokens held and the 6 owed make the 16 that both tests expect after the check.
    event.token = 10;
    event.nextLevel = 2;
    event.levelAttemptCount = 3;
    event.wonLevel = 2;
    event.wonLevelTokens = 6;
    return event;
}

TEST(MergeLevelCutShort, AWinThatAKillLeftUnpaidIsPaidAndToldOnceAtTheNextLaunch) {
    MergeEvent& event = WinCutShort();
    int wins = 0;
    Tracked listener;
    SignalManager::Subscribe<analytics::CustomAWSAnalytics>(
        &listener, [&](const analytics::CustomAWSAnalytics& told) {
            const std::vector<std::string> won{"1", "win"};
            // Adds one only when both the type and all the texts match, so other events told
            // during the check do not count.
            wins += told.analyticsEventType == "merge_level" && told.attrib == won;
        });
    // The second round must change nothing: the first has cleared the mark, so the tokens stay at
    // 16 and do not become 22.
    for (int launchCheck = 0; launchCheck < 2; ++launchCheck) {
        MergeEventAdapter::Me().CheckCurrentInfo();  // again as the map comes back
        EXPECT_EQ(event.token, 16);
        EXPECT_EQ(event.nextLevel, 3);
        EXPECT_EQ(event.levelAttemptCount, 0);
        EXPECT_EQ(event.wonLevel, 0);
        EXPECT_EQ(economy::GrantsMade("merge_level"), 1);
        EXPECT_EQ(wins, 1);
    }
}

TEST(MergeLevelCutShort, AWinIsPaidThoughTheEventWasTakenDownBeforeTheNextLaunch) {
    MergeEvent& event = WinCutShort();
    MergeLevelPlay::Core().isActive = false;
    // One check has to do both: pay the 6 tokens owed and close the event.
    MergeEventAdapter::Me().CheckCurrentInfo();
    EXPECT_EQ(event.token, 16);
    EXPECT_EQ(event.status, EventStatus::ForceClosed);
}

TEST(MergeOrders, ACustomerWhoFindsThePlanSpentAsksForWhatTheLevelAsksFor) {
    std::vector<Dish> plan{{"tea", 2}};
    const std::vector<DishProbability> asks{{{"noodles", 1}, 70}, {{"tea", 3}, 30}};
    // DrawOrder removes from the plan what it hands out, so the call changes plan. One dish comes
    // from there and the other two are drawn from asks.
    const std::vector<Dish> order = DrawOrder(3, plan, asks);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], (Dish{"tea", 2})) << "the plan's dish comes first";
    EXPECT_TRUE(plan.empty());
    for (const Dish& dish : {order[1], order[2]}) {
        EXPECT_TRUE((dish == Dish{"noodles", 1}) || (dish == Dish{"tea", 3})) << dish.id;
    }
    // The plan is empty by now, so the one dish that a size of 0 is raised to also comes from
    // asks.
    EXPECT_EQ(DrawOrder(0, plan, asks).size(), 1u) << "nobody orders nothing";
}

}  // namespace
}  // namespace corvane::merge
