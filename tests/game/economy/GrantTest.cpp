/*
 * Checks the steps of economy::Run: it asks Query, takes the price, runs Execute, and calls Report
 * once all of this is written as one step. A refusal, a lack of gems or an exception leaves the
 * balance, the records and GrantsMade as they were. Inside another grant or a Transaction, the
 * reports wait for the outermost step. The tests change the claims record in their Execute
 * functions, and most close the store before reading it, so that they judge what was kept.
 */
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/public/Grant.h"
#include "game/persistence/Record.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/store/LocalDataStore.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace economy;

// Each successful Execute adds one entry, so the size tells how many grants were kept. The size
// checks need the record to be empty when a test starts.
const persistence::Record<std::vector<int>> claims{"GrantTestClaims"};

// Saves are held back while a step is open, so this tells whether the code runs inside one.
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
    // The cases share one balance and depend on their order: 10 stays 10, then 10 - 4 = 6. The
    // refused one could be paid from those 6, so Query alone stops it. The last asks 7 of 6, one
    // gem too many.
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
        // The store is kept from opening on a shortfall, so that the result is the one effect to
        // check. A free grant gets an empty price list, not a price of 0 gems.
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
        // Counts the finished grants across the cases, since GrantsMade adds up under one name. It
        // ends at 2, and the refused and the short case must not move it.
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
                              // The entry is saved before the throw, so the step has both a price
                              // and a save to take back.
                              claims->push_back(1);
                              claims.Save();
                              throw std::runtime_error("the oven is out");
                          },
                      .Report = [&] { isReported = true; }});
    };
    // Run lets the exception through to its caller after undoing the step; it does not turn it
    // into a result.
    EXPECT_THROW(burn(), std::runtime_error);
    EXPECT_FALSE(isReported);
    EXPECT_EQ(GrantsMade("burnt"), 0);
    persistence::LocalDataStore::CloseMain();
    // The 3 gems taken before Execute are back, and the saved entry is gone.
    EXPECT_EQ(GemsHeld(), 10u);
    EXPECT_TRUE(claims->empty());
}

// A grant made inside another (a deal inside the store's purchase, a quest inside its skip) is on
// disk only with the outermost step: what it shows and tells waits until then, and never comes for
// a step that fails, nor for one inside it that is taken back (a group whose member failed).
TEST(Grant, OneInsideAnotherIsShownOnceTheOutermostIsWrittenAndNeverIfItFails) {
    // Whether the outer step is a grant, with a report of its own, or a bare Transaction, which
    // has none.
    enum class Around { Grant, Transaction };
    struct Case {
        const char* what;
        Around around;
        // The outer step throws after the inner grant has returned, so a finished grant has to be
        // undone.
        bool isOuterFailing;
        // The inner grant sits in a Transaction of its own that fails, while the outer step goes
        // on and is kept.
        bool isTakenBack;
    };
    const Case cases[] = {
        {"inside a grant that is kept", Around::Grant, false, false},
        {"inside a grant that fails", Around::Grant, true, false},
        {"inside a transaction that is kept", Around::Transaction, false, false},
        {"inside a transaction that fails", Around::Transaction, true, false},
        {"in a group taken back inside a grant that is kept", Around::Grant, false, true},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A key for each case, so that a file left by an earlier case cannot pass for this one's.
        const persistence::Record<int> inner{std::string("GrantTestInner ") + c.what};
        // Looks for the file itself, since the record in memory shows the new value before it is
        // written.
        const auto isInnerOnDisk = [&] {
            return IsPlainFile(Paths::Data() + "/infos/" + inner.Key() + ".bin");
        };
        const bool isKept = !c.isOuterFailing && !c.isTakenBack;
        std::vector<std::string> told;
        // The report may run long after this function has returned. It refers to told, inner and
        // isInnerOnDisk, which live until the case ends.
        const auto makeInner = [&] {
            const auto result = economy::Run({.name = "inner",
                                              .Execute = [&] { inner.Set(*inner + 1); },
                                              .Report =
                                                  [&] {
                                                      EXPECT_FALSE(IsInStep());
                                                      EXPECT_TRUE(isInnerOnDisk());
                                                      told.push_back("inner");
                                                  }});
            // Done means here that the work was carried out, not that it is on disk: the outer
            // step may still undo it.
            EXPECT_EQ(result, GrantResult::Done);
            EXPECT_THAT(told, testing::IsEmpty()) << "shown before the outer step was written";
        };
        const auto outerWork = [&] {
            claims->push_back(1);
            claims.Save();
            if (c.isTakenBack) {
                try {
                    // Declared inside the try, so that the throw ends the group and undoes the
                    // inner grant before the catch is reached. Catching here keeps the outer step
                    // whole.
                    const persistence::Transaction group;
                    makeInner();
                    throw std::runtime_error("a member of the group could not be credited");
                } catch (const std::runtime_error&) {
                }
            } else {
                makeInner();
            }
            if (c.isOuterFailing) throw std::runtime_error("the oven is out");
        };
        const auto makeOuter = [&] {
            if (c.around == Around::Transaction) {
                // The step lasts until outerWork has returned or thrown, so the waiting inner
                // report runs as this scope is left.
                const persistence::Transaction step;
                return outerWork();
            }
            economy::Run({.name = "outer", .Execute = outerWork, .Report = [&] {
                              told.push_back("outer");
                          }});
        };
        if (c.isOuterFailing) {
            EXPECT_THROW(makeOuter(), std::runtime_error);
        } else {
            makeOuter();
        }
        // The inner report comes before the outer one. A kept grant around a kept grant tells
        // "inner" then "outer", a kept transaction tells "inner", and a group taken back leaves
        // just "outer".
        std::vector<std::string> expected;
        if (isKept) expected.push_back("inner");
        if (!c.isOuterFailing && c.around == Around::Grant) expected.push_back("outer");
        EXPECT_EQ(told, expected);
        made += isKept ? 1 : 0;
        // The running count goes 1, 1, 2, 2, 2 over the cases: a grant that was undone is taken
        // out of it again.
        EXPECT_EQ(GrantsMade("inner"), made);
        EXPECT_EQ(isInnerOnDisk(), isKept);
    }
}

// The step is written before its reports run: one that throws is logged, and neither undoes the
// grant nor keeps the others from being told.
TEST(Grant, AReportThatThrowsInsideAnotherLeavesTheGrantAndTheOtherReports) {
    test::ExpectCaughtExceptions();
    std::vector<std::string> told;
    const auto makeInner = [&](const char* name, bool isBroken) {
        // The report copies name and isBroken because it runs once the outer grant is written,
        // when this call's parameters are gone. Only told, which lives in the test, is held by
        // reference.
        economy::Run({.name = name,
                      .Execute =
                          [] {
                              claims->push_back(1);
                              claims.Save();
                          },
                      .Report =
                          [&told, name, isBroken] {
                              if (isBroken) throw std::runtime_error("the popup is gone");
                              told.push_back(name);
                          }});
    };
    economy::Run({.name = "outer",
                  .Execute =
                      [&] {
                          // The broken one goes first, so that its exception would cut off the two
                          // later reports if it were let through.
                          makeInner("broken", true);
                          makeInner("whole", false);
                      },
                  .Report = [&] { told.push_back("outer"); }});
    EXPECT_EQ(told, (std::vector<std::string>{"whole", "outer"}));
    persistence::LocalDataStore::CloseMain();
    // Both entries are kept, the one whose report threw included.
    EXPECT_EQ(claims->size(), 2u);
}

}  // namespace
}  // namespace corvane::test
