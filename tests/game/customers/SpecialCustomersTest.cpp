/*
 * Checks how special customers differ in payment, patience, ordering and their effect on others,
 * and how superfans enter a level. A test invites a type and edits the shared level data, then
 * opens the counter, serves plates and lets time run; the edits have to be in place before the
 * customer list is built. Results are read from the failure count, the scores and the live
 * customers. The superfan performances share two steps, Bring and then Perform.
 */
#include <set>

#include "Counter.h"
#include "game/customers/bubble/CustomerDishUI.h"
#include "game/kitchen/entities/PreparableEntity.h"
#include "game/kitchen/entities/PreparationAppliance.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/public/ISuperfanSystem.h"
#include "game/persistence/level/BoosterSignals.h"

namespace corvane::test {
namespace {

using namespace customers;

TEST_F(Counter, AnImpatientCustomerWaitsHalfAsLong) {
    Invite(CustomerType::Impatient);
    Open();
    RunFor(9);
    EXPECT_EQ(failures, 0);
    RunFor(1.5);
    EXPECT_EQ(failures, 1);
}

TEST_F(Counter, ARoyalPaysDoubleButTipsAsUsual) {
    Invite(CustomerType::Royal);
    Open();
    Serve({"Tea"});
    RunFor(1);
    // A Tea brings 10 from a regular customer, as Perform checks, so 20 is the doubled price.
    EXPECT_EQ(Score("FoodCoins"), 20);
    EXPECT_EQ(Score("Tips"), 3);
}

TEST_F(Counter, ALoyalCustomerTakesAnyDishOfTheMenuAndPaysForIt) {
    Invite(CustomerType::Loyal);
    data.CreateDish("Tea,Cake");
    data.orderProb = {100, 0};
    Open();
    EXPECT_FALSE(Serve({"Soup"}));
    EXPECT_TRUE(Serve({"Cake"}));
    RunFor(1);
    EXPECT_EQ(Score("FoodCoins"), 30);
}

TEST_F(Counter, AnIndecisiveCustomerTakesOnlyWhatItHasSettledOn) {
    Invite(CustomerType::Indecisive);
    data.maxDishCount = 2;
    data.serveProb = {0, 100};
    Open();
    // The order holds two dishes, and it takes neither until it has settled. Each serving is
    // followed by another spell of indecision, which is why the third Serve fails and the fourth
    // passes after 5 more.
    EXPECT_FALSE(Serve({"Tea"}));
    RunFor(5);
    EXPECT_TRUE(Serve({"Tea"}));
    EXPECT_FALSE(Serve({"Tea"}));
    RunFor(5);
    EXPECT_TRUE(Serve({"Tea"}));
    RunFor(60);
    EXPECT_EQ(failures, 0);
}

TEST_F(Counter, AnIndecisiveCustomerServedDuringTheMusicDoesNotFailAfterIt) {
    Invite(CustomerType::Indecisive);
    Open();
    Fire(level::ActivatedBoosterSignal{{level::BoosterTypes::BoomBox}});
    RunFor(6);
    ASSERT_TRUE(Serve({"Tea"}));
    // The booster may end only after the served customer's entry has been reset. RunUntil pins
    // that order, and the 30 afterwards give a late failure time to show.
    ASSERT_TRUE(RunUntil([&] { return Plan()[0]->didReset; }));
    Fire(level::DeactivatedBoosterSignal{{level::BoosterTypes::BoomBox}});
    RunFor(30);
    EXPECT_EQ(failures, 0);
}

TEST_F(Counter, AForgetfulCustomerHidesItsOrderForAWhile) {
    Invite(CustomerType::Forgetful);
    Open();
    const auto picture = Plan()[0]->dishes[0]->dishUI->Object()->Find("picture");
    EXPECT_TRUE(picture->IsActive());
    EXPECT_TRUE(RunUntil([&] { return !picture->IsActive(); }));
    EXPECT_TRUE(RunUntil([&] { return picture->IsActive(); }));
}

TEST_F(Counter, AHotheadWhoGivesUpBurnsWhatIsCooking) {
    const auto stove = Spawn<kitchen::PreparationAppliance>(R"(
        <ApplianceProvider>
          <Object with="Appliance PreparationAppliance">
            <Object name="units"><Object with="Ingredient PreparableEntity" config="Pty" canRuin="true"/></Object>
          </Object>
        </ApplianceProvider>)");
    const auto patty = stove->GetComponentInChildren<kitchen::PreparableEntity>();
    stove->SetPreparableEntity(0, patty);
    Invite(CustomerType::Hothead);
    Open();
    EXPECT_NE(patty->Status(), kitchen::PreparationStatus::Ruined);
    RunFor(21);
    EXPECT_EQ(patty->Status(), kitchen::PreparationStatus::Ruined);
}

TEST_F(Counter, AHotheadKeepsItsFlamesUntilItLeavesItself) {
    Invite(CustomerType::Hothead);
    data.custCount = data.maxDishCount = 2;
    data.CreateDish("Tea,Cake");
    data.orderProb = {50, 50};
    // The long wait keeps both customers from giving up during the two runs of 6, so the flames
    // can go out only because of a serving.
    data.waitTime = {60, 60};
    Open(2);
    auto hothead = manager->ServableCustomers().at(0);
    auto other = manager->ServableCustomers().at(1);
    if (other->customerType == CustomerType::Hothead) std::swap(hothead, other);
    const auto flames = [&] { return static_cast<bool>(hothead->Object()->Find("HotheadFlames")); };
    ASSERT_TRUE(flames());

    ASSERT_TRUE(Serve(other->customer->Details()->dishes.at(0)->ingredients));
    RunFor(6);
    EXPECT_TRUE(flames()) << "another customer was served";
    ASSERT_TRUE(Serve(hothead->customer->Details()->dishes.at(0)->ingredients));
    RunFor(6);
    EXPECT_FALSE(flames());
}

/// Three regular customers and a superfan, all at the counter.
class Superfans : public Counter {
protected:
    // The id has to be set before Open, since building the customer list uses it up. The superfan
    // takes one of the four places, which leaves three others, each with a wait of 40.
    void Bring(SuperfanType type) {
        DependencyResolver::Register<level::ISuperfanSystem>();
        DependencyResolver::Require<level::ISuperfanSystem>().activatedSuperfanId = type;
        data.custCount = data.maxDishCount = 4;
        data.waitTime = {40, 40};
        Open(4);
    }

    void Perform() {
        ASSERT_TRUE(Serve({"Tea"}));
        RunFor(1);
        ASSERT_EQ(Score("FoodCoins"), 10);
        ASSERT_TRUE(RunUntil([&] { return manager->ServableCustomers().size() == 3; }));
        for (const auto& guest : manager->ServableCustomers())
            ASSERT_NE(guest->customerType, CustomerType::SuperFan);
    }
};

TEST_F(Superfans, TheBeatboxerIsServedFirstAndFreezesTheOthersForAWhile) {
    Bring(SuperfanType::Beatboxer);
    Perform();
    EXPECT_EQ(Guest()->customerTimer->Progress(), 1);
    RunFor(12);
    EXPECT_LT(Guest()->customerTimer->Progress(), 1);
}

TEST_F(Superfans, TheMimerMakesTheOthersLoyalForOneVisitHoweverItEnds) {
    const auto regulars = [&] { return manager->GetCustomersByType(CustomerType::Regular).size(); };
    Bring(SuperfanType::Mimer);
    // Counted before the performance. Three customers then turn Loyal, one is served and the other
    // two fail within 50, as their wait is 40. All three must count as regular again at the end.
    const std::size_t pool = regulars();
    Perform();
    EXPECT_EQ(regulars(), pool - 3);
    EXPECT_TRUE(Serve({"Tea", "Cake"}));
    RunFor(50);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(regulars(), pool);
}

TEST_F(Superfans, ComeInWhereTheSettingsSayAndInTheFirstHalfOfATimedLevel) {
    DependencyResolver::Register<level::ISuperfanSystem>();
    auto& system = DependencyResolver::Require<level::ISuperfanSystem>();
    data.custCount = data.maxDishCount = 10;
    Open(0);
    const auto places = [&] {
        std::set<long> seen;
        // Places are drawn at random, so 80 lists are built to meet each of them. With four
        // equally likely places the chance of missing one is below one in a billion. The id is set
        // again each time because building a list clears it.
        for (int i = 0; i < 80; ++i) {
            system.activatedSuperfanId = SuperfanType::Mimer;
            manager->GetComponent<CustomerOrderData>()->GenerateCustomerList(
                level::LevelDataLoader::Me().GetData());
            const auto superfan = std::ranges::find(
                Plan(), CustomerType::SuperFan, [](const auto& it) { return it->customerType; });
            if (superfan == Plan().end()) return std::set<long>{};
            seen.insert(superfan - Plan().begin());
        }
        EXPECT_EQ(system.activatedSuperfanId, SuperfanType::None) << "each comes once";
        return seen;
    };
    // The shipped settings let a mimer come from the second customer to the fifth.
    EXPECT_EQ(places(), (std::set<long>{1, 2, 3, 4}));

    // A timed level brings it in the first half: 9 x 50% is 4, truncated.
    level::LevelData& timed = level::LevelDataLoader::Me().RestaurantData().levelsData.at(0);
    timed.subGoalType = {level::SubGoalType::Timer};
    timed.subGoalAmount = {90};
    timed.custCount = timed.maxDishCount = 9;
    // Places count from 0, so a limit of 4 customers ends at place 3.
    EXPECT_EQ(places(), (std::set<long>{1, 2, 3}));
}

TEST_F(Superfans, NoneComesIfThereIsNoRegularCustomerToReplace) {
    // Two of each fill all four places. With nobody to replace, the superfan's id stays set
    // instead of being cleared.
    data.customerTypes = {CustomerType::Royal, CustomerType::Loyal};
    data.customerTypesCount = {2, 2};
    Bring(SuperfanType::Mimer);
    EXPECT_EQ(DependencyResolver::Require<level::ISuperfanSystem>().activatedSuperfanId,
              SuperfanType::Mimer);
}

}  // namespace
}  // namespace corvane::test
