/*
 * Checks that a fetch made before login reports failure, and that the same retriever succeeds once
 * a player is logged in.
 */
#include "game/backend/PlayfabRetriever.h"
#include "support/LocalServices.h"
#include "support/Scene.h"

namespace corvane::backend {

namespace {

using namespace test;

struct Retriever : PlayfabRetriever {
    Retriever() : PlayfabRetriever("Fans") {}
    void SuccessCallback(const Json&) override { processCompleteEvent(true); }
};

TEST(PlayfabRetriever, ReportsFailureUntilThePlayerIsLoggedIn) {
    UseLocalServices();
    Retriever retriever;
    // Each fetch must report once: a missing or doubled event would break the match against the
    // two outcomes below.
    std::vector<bool> outcomes;
    retriever.processCompleteEvent.Add([&](bool isSuccess) { outcomes.push_back(isSuccess); });
    retriever.Fetch();
    RunFor(2);
    LogInAs("chef");
    retriever.Fetch();
    RunFor(2);
    EXPECT_THAT(outcomes, testing::ElementsAre(false, true));
}

}  // namespace

}  // namespace corvane::backend
