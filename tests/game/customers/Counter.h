/*
 * Provides the fixture for the customer tests: a level that can be adjusted, opened, and served
 * plates without a kitchen. A test edits data first, then calls Open, which copies it into a
 * street and spawns the manager. Serve then fires the signal a finished dish would send, and the
 * listeners set up in the constructor note whether it was taken and how many customers failed.
 */
#pragma once

#include <gtest/gtest.h>

#include "game/core/kitchen/ServeSignals.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/plan/CustomerOrderData.h"
#include "game/level/clock/GameplayTimerManager.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/goals/LevelGoalManager.h"
#include "support/Scene.h"

namespace corvane::test {

/// A counter with its customers and the level's rules, but no kitchen. Tea costs 10 and cake 30.
class Counter : public testing::Test, public Tracked {
protected:
    Counter() {
        // The default level is one customer who orders one Tea and waits 20 seconds; tests change
        // only what they need.
        data.custCount = data.maxDishCount = 1;
        data.serveProb = data.orderProb = {100};
        data.waitTime = {20, 20};
        data.CreateDish("Tea");
        SignalManager::Subscribe<kitchen::CustomerFailedSignal>(this, [this] { ++failures; });
        SignalManager::Subscribe<kitchen::ServeResultData>(this, [this] { wasTaken = true; });
    }

    void Invite(level::CustomerType type) {
        data.customerTypes = {type};
        data.customerTypesCount = {1};
    }

    /// Starts the level and waits until so many customers can be served.
    void Open(std::size_t customerCount = 1) {
        level::StreetData street;
        street.id = "W1R1";
        // Takes a copy, so later edits of data do not reach the running level.
        street.levelsData = {data};
        for (const auto& [id, price] : {std::pair{"Tea", 10}, {"Cake", 30}}) {
            auto& ingredient = street.streetIngredientCodes.emplace_back();
            ingredient.id = id;
            ingredient.price = {price};
        }
        level::LevelDataLoader::Me().SetStreetData(street);
        manager = Spawn<customers::CustomerManager>("<Object><LevelRules/><Customers/></Object>");
        level::GameplayTimerManager::Instance()->StartTimer(true);
        // With a count of 0 this holds at once and Open returns before anyone can be served. A
        // failed assertion leaves only Open, not the test that called it.
        ASSERT_TRUE(
            RunUntil([&] { return manager->ServableCustomers().size() >= customerCount; }, 30));
    }

    bool Serve(const customers::IngredientIds& plate) {
        // Cleared first because an untaken plate sends no result that would reset it. The answer
        // has to arrive while Fire is still running.
        wasTaken = false;
        Fire(kitchen::DishData{0, plate});
        return wasTaken;
    }

    Ref<customers::CustomerContainer> Guest() const {
        // The first in this order is the customer with the least patience left, who is also served
        // first. At least one must be servable.
        return manager->ServableCustomersByPatience().at(0);
    }
    const customers::CustomerPlan& Plan() const {
        return manager->GetComponent<customers::CustomerOrderData>()->CustomerDetailsCollection;
    }
    static int Score(const char* category) {
        // Looks the category up by its asset name, such as "Tips".
        return Resources::Only<level::LevelScoreDataSO>()->ValueOf(
            Resources::Load<level::ScoreCategory>(category));
    }

    level::LevelData data;
    Ref<customers::CustomerManager> manager;
    int failures = 0;

private:
    bool wasTaken = false;
};

}  // namespace corvane::test
