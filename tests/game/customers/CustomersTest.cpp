/*
 * Plays whole levels with the Counter fixture and checks planning, patience, payment and extra
 * customers. A test shapes the level data, opens the counter, serves plates and lets time run
 * until the customers in the plan have been reset, then compares scores and failures. Patience is
 * read as a progress that falls from 1 to 0 over the waiting time of 20 seconds.
 */
#include <set>

#include "Counter.h"
#include "engine/render/Screen.h"
#include "game/customers/patience/CustomerBoosterManager.h"
#include "game/customers/plan/CustomerFTUEManager.h"

namespace corvane::test {
namespace {

using namespace customers;

TEST_F(Counter, PlanSharesOutTheDishesAndAlwaysHasEveryCustomer) {
    data.custCount = 10;
    data.serveProb = {50, 30, 20};
    data.maxDishCount = 12;
    data.orderProb = {40, 35, 25};
    // Commas separate dishes and the underscore joins the ingredients of one, so this makes three
    // dishes.
    data.CreateDish("Tea,Cake,Tea_Cake");
    Open(0);
    std::map<IngredientIds, int> ordered;
    for (const auto& customer : Plan()) {
        for (const auto& dish : customer->dishes) ++ordered[dish->ingredients];
    }
    EXPECT_EQ(Plan().size(), 10u);
    // 12 dishes shared 40, 35 and 25 percent are 4.8, 4.2 and 3, rounded to 5, 4 and 3.
    EXPECT_EQ(ordered, (decltype(ordered){{{"Tea"}, 5}, {{"Cake"}, 4}, {{"Tea", "Cake"}, 3}}));

    data.maxDishCount = 3;
    // The list is generated again directly, because the opened level holds its own copy of data.
    // Three dishes for ten customers must still leave ten customers.
    manager->GetComponent<CustomerOrderData>()->GenerateCustomerList(data);
    EXPECT_EQ(Plan().size(), 10u);
}

TEST_F(Counter, PlanSharesRoundHalfToEvenAndAreNotToppedUp) {
    data.custCount = 8;
    data.maxDishCount = 10;
    data.orderProb = {25, 15, 35};  // 2.5, 1.5 and 3.5 dishes
    data.CreateDish("Tea,Cake,Tea_Cake");
    Open(0);
    std::map<IngredientIds, int> ordered;
    for (const auto& customer : Plan()) {
        for (const auto& dish : customer->dishes) ++ordered[dish->ingredients];
    }
    // Halves go to the even number: 2.5 becomes 2, 1.5 becomes 2 and 3.5 becomes 4. That is 8 of
    // 10 dishes, and the missing two are not added.
    EXPECT_EQ(ordered, (decltype(ordered){{{"Tea"}, 2}, {{"Cake"}, 2}, {{"Tea", "Cake"}, 4}}));
}

TEST_F(Counter, TheLeastPatientTakesThePlateAndTipsByMood) {
    data.custCount = data.maxDishCount = 2;
    data.inTime = {5, 5};
    Open(2);
    const auto first = Guest();
    ASSERT_TRUE(
        RunUntil([&] { return first->customerTimer->CurrentEmotion() == CustomerEmotion::Sad; }));
    // A plate has to match a dish exactly; Tea with something extra is refused even though both
    // customers want Tea.
    EXPECT_FALSE(Serve({"Tea", "Cake"}));
    EXPECT_TRUE(Serve({"Tea"}));
    EXPECT_TRUE(first->customer->Details()->DidServeAllDishes());
    EXPECT_TRUE(Serve({"Tea"}));
    // Waits until both customers are done, so that the coins and tips are complete when they are
    // read.
    EXPECT_TRUE(RunUntil([&] { return Plan()[0]->didReset && Plan()[1]->didReset; }));
    EXPECT_EQ(Score("FoodCoins"), 20);
    // The customer who had become sad tips 1, the other 3.
    EXPECT_EQ(Score("Tips"), 1 + 3);
}

TEST_F(Counter, ADishGivesPatienceBackAndIsPaidForByOneWhoGivesUp) {
    data.maxDishCount = 2;
    data.serveProb = {0, 100};
    Open();
    const auto timer = Guest()->customerTimer;
    RunFor(10);
    const float before = timer->Progress();
    Serve({"Tea"});
    // A dish gives back about a third of the full patience, but the customer still wants the
    // second one.
    EXPECT_NEAR(timer->Progress(), before + 0.33f, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return Plan()[0]->didReset; }, 30));
    EXPECT_EQ(failures, 1);
    // The one Tea that was served is paid for, without a tip, although the customer left unhappy.
    EXPECT_EQ(Score("FoodCoins"), 10);
    EXPECT_EQ(Score("Tips"), 0);
}

TEST_F(Counter, AServeInTheLastFrameIsNoFailureAndIsPaidOnce) {
    Open();
    // Leaves so little patience that it would run out in the next frame if the serve did not count
    // first.
    Guest()->customerTimer->SetProgress(0.0001f);
    Serve({"Tea"});
    RunFor(5);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Score("FoodCoins"), 10);
}

TEST_F(Counter, APauseHoldsPatienceAndNobodyStaysFrozenAfterIt) {
    Open(0);
    const auto clock = level::GameplayTimerManager::Instance();
    // Waits for a customer who is still walking in but already has a timer, so that the pause
    // catches them on the way.
    ASSERT_TRUE(RunUntil([&] {
        const auto entering = manager->EntryCustomers();
        return !entering.empty() && entering[0]->customerTimer->HasTimer();
    }));
    clock->StopTimer();
    RunFor(60);
    // 60 seconds are three times the waiting time, yet hardly any patience is lost while the clock
    // is stopped.
    EXPECT_GT(Guest()->customerTimer->Progress(), 0.99f);
    clock->StartTimer(true);
    Step(2);
    Serve({"Tea"});
    EXPECT_TRUE(RunUntil([&] { return Plan()[0]->didReset; }));
}

TEST_F(Counter, HeldPatienceIsNotLostToADishAndRunsOnWhenTheMusicEnds) {
    data.maxDishCount = 2;
    data.serveProb = {0, 100};
    Open();
    const auto boosters = manager->GetComponentInChildren<CustomerBoosterManager>();
    const auto timer = Guest()->customerTimer;
    RunFor(10);
    boosters->DidActivateDazzler();
    // 10 + 12 seconds exceed the waiting time of 20, so without the hold the customer would have
    // left by now.
    RunFor(12);
    ASSERT_TRUE(Serve({"Tea"}));
    // A dish served during the hold must not bring the value down to the usual half plus a third.
    EXPECT_EQ(timer->Progress(), 1);

    boosters->DidEndDazzler();
    RunFor(10);
    // Patience runs on from 1, and 10 of 20 seconds leave one half.
    EXPECT_NEAR(timer->Progress(), 0.5f, 0.02f);
    boosters->DidActivateCookie();
    EXPECT_EQ(timer->Progress(), 1);
}

TEST_F(Counter, ThePatienceBarIsWholePixelsLongAndWithinHalfAPixelOfPatience) {
    Open();
    const auto timer = Guest()->customerTimer;
    const Ref<Transform> bar = Guest()->Object()->Find("timerBar")->GetTransform();
    const Ref<Transform> track = bar->Object()->Parent()->GetTransform();
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {1000, 600}}) {
        Screen::SetSize(width, height);
        std::set<float> lengths;
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            // Multiplying by the scale turns design units into screen pixels, where the length has
            // to be whole.
            const float length = bar->WorldRect().height * Screen::Scale();
            const float full = track->WorldRect().height * Screen::Scale();
            EXPECT_NEAR(length, std::round(length), 0.01f);
            // Rounding to whole pixels may be off by half a pixel; the extra 0.01 allows for float
            // error.
            EXPECT_NEAR(length, timer->Progress() * full, 0.51f);
            lengths.insert(std::round(length));
        }
        EXPECT_GT(lengths.size(), 2u) << "it empties as patience runs down";
    }
    // The screen size is shared, so the design size is restored at the end.
    Screen::SetSize(static_cast<int>(Screen::kDesignWidth),
                    static_cast<int>(Screen::kDesignHeight));
}

TEST_F(Counter, ExtraCustomersComeEvenIfThePlanHadFewer) {
    Invite(CustomerType::Royal);
    Open();
    Serve({"Tea"});
    RunFor(6);
    // The plan held a single Royal customer, so these three have to be made anew, and they come as
    // Regular.
    Fire(AddCustomersSignalData{3});
    EXPECT_TRUE(RunUntil([&] { return manager->ServableCustomers().size() == 3; }));
    for (const auto& guest : manager->ServableCustomers())
        EXPECT_EQ(guest->customerType, CustomerType::Regular);
}

TEST_F(Counter, ATutorialScriptsTheNextCustomer) {
    data.inTime = {500, 500};
    Open(0);
    // The level itself orders only Tea, so a guest who takes Cake must be the scripted one.
    // Direction Right leads to order position 3.
    CustomerFTUEManager::Instance()->SpawnFTUECustomer({{{{"Cake"}}}, CustomerDirection::Right, 1});
    ASSERT_TRUE(RunUntil([&] { return !manager->ServableCustomers().empty(); }));
    EXPECT_EQ(Guest()->customer->OrderPositionIndex(), 3);
    EXPECT_TRUE(Serve({"Cake"}));
}

}  // namespace
}  // namespace corvane::test
