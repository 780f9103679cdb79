#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/public/Grant.h"
#include "game/persistence/Record.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/store/LocalDataStore.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace economy;

const persistence::Record<std::vector<int>> claims{"GrantTestClaims"};

bool IsInStep() { return persistence::LocalDataStore::Main().IsHoldingSaves(); }

std::uint32_t GemsHeld() { return Balance(CurrencyTypes::PremiumCurrency); }

TEST(Grant, MakesOnlyWhatMayHappenAndTellsOfItOnceItIsWritten) {
    struct Case {
        const char* what;
        bool mayHappen;
        std::uint32_t price;
        GrantResult result;
        std::uint32_t gemsAfter;
    };
    const Case cases[] = {
        {"free", true, 0, GrantResult::Done, 10},
        {"paid", true, 4, GrantResult::Done, 6},
        {"refused", false, 4, GrantResult::Refused, 6},
        {"too dear", true, 7, GrantResult::Short, 6},
    };
    CurrencyManager::Me();
    Fire(CollectCurrencySignalData{Gems(10)});
    int made = 0;
    for (const Case& c : cases) {
        bool isExecuted = false, isReported = false;
        const GrantResult result = economy::Run({
            .name = "test_claim",
            .price = {.currencies =
                          c.price > 0 ? std::vector{Gems(c.price)} : std::vector<Currency>{},
                      .openStoreOnFailure = false},
            .Query = [&] { return c.mayHappen; },
            .Execute =
                [&] {
                    EXPECT_TRUE(IsInStep());
                    EXPECT_EQ(GemsHeld(), c.gemsAfter) << "the price is taken first";
                    isExecuted = true;
                    claims->push_back(made);
                    claims.Save();
                },
            .Report =
                [&] {
                    EXPECT_FALSE(IsInStep()) << "told before it was written";
                    isReported = true;
                },
        });
        const bool isDone = c.result == GrantResult::Done;
        made += isDone ? 1 : 0;
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(isExecuted, isDone) << c.what;
        EXPECT_EQ(isReported, isDone) << c.what;
        EXPECT_EQ(GemsHeld(), c.gemsAfter) << c.what;
        EXPECT_EQ(GrantsMade("test_claim"), made) << c.what;
    }
    persistence::LocalDataStore::CloseMain();
    EXPECT_EQ(claims->size(), 2u);
}

TEST(Grant, OneThatThrowsCostsThePlayerNothingAndIsNotCounted) {
    CurrencyManager::Me();
    Fire(CollectCurrencySignalData{Gems(10)});
    bool isReported = false;
    const auto burn = [&] {
        economy::Run({.name = "burnt",
                      .price = {.currencies = {Gems(3)}},
                      .Execute =
                          [] {
                              claims->push_back(1);
                              claims.Save();
                              throw std::runtime_error("the oven is out");
                          },
                      .Report = [&] { isReported = true; }});
    };
    EXPECT_THROW(burn(), std::runtime_error);
    EXPECT_FALSE(isReported);
    EXPECT_EQ(GrantsMade("burnt"), 0);
    persistence::LocalDataStore::CloseMain();
    EXPECT_EQ(GemsHeld(), 10u);
    EXPECT_TRUE(claims->empty());
}

}  // namespace
}  // namespace corvane::test
