// The map's chain of popups, walked place by place through the whole game: every step whose screen
// takes a claim is shown once, pays in the tap that takes it, and tells of it once.

#include <algorithm>
#include <iterator>
#include <set>

#include "engine/support/Log.h"
#include "engine/support/Seams.h"
#include "game/analytics/public/Outlets.h"
#include "game/core/drive/ChainClaim.h"
#include "game/core/drive/Command.h"
#include "game/core/flow/AutoPopupStep.h"
#include "game/core/flow/StateEvent.h"
#include "game/core/flow/StepPlaces.h"
#include "game/core/flow/WorldMapStateManager.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "support/WholeGame.h"

namespace corvane::test {
namespace {

using ChainClaims = WholeGame;

bool HasStep(const std::string& place) {
    return std::ranges::any_of(engine::Seams(), [&](const engine::SeamPlace& seam) {
        return seam.kind == "AutoPopupStep" && seam.name == place;
    });
}

std::vector<std::string> StateStack() {
    return flow::GlobalStateMachineStateManager::Instance()->StateStack();
}

/// What the game logs as it goes, in order: "enter STATE" as each state is entered, and the name of
/// each grant as it is made.
std::vector<std::string> heard;

void Hear(engine::Log::Level, std::string_view tag, std::string_view message) {
    constexpr std::string_view kEnter = "Enter state: ";
    if (tag == "Flow" && message.starts_with(kEnter)) {
        heard.push_back("enter " + std::string(message.substr(kEnter.size())));
    } else if (tag == "Grant") {
        heard.emplace_back(message);
    }
}

/// The lines that analytics were sent since `from`, each as its event and values.
std::vector<std::string> ToldSince(std::size_t from) {
    const auto lines = analytics::kCloudLog.Read();
    std::vector<std::string> told;
    for (std::size_t i = from; i < lines.size(); ++i) {
        told.push_back(lines[i]["event"].Dump() + " " + lines[i]["values"].Dump());
    }
    return told;
}

TEST_F(ChainClaims, EachClaimOfTheChainIsShownPaidAndToldOnceAndTheMapResumesAtOnce) {
    engine::Log::AddListener(Hear);
    int places = 0;
    std::vector<std::string> claiming;
    for (const flow::StepPlace& place : flow::StepPlaces::Of(flow::AutoPopupStep::kChain)) {
        if (!HasStep(place.name)) continue;
        ++places;
        const drive::ChainClaim* claim = drive::ChainClaim::Of(place.name);
        if (!claim) continue;
        SCOPED_TRACE(place.name);
        heard.clear();
        for (const std::string& line : claim->due) drive::Command::Run(driver, line);
        // Told from the way to the map on: what the lines that made it due told is theirs.
        const std::size_t toldBefore = analytics::kCloudLog.Read().size();
        drive::Command::Run(driver, std::string("map ") + claim->take);
        // The state that the step opened over the map, and the one whose screen takes the claim.
        const auto stack = StateStack();
        const auto map = std::ranges::find(stack, flow::WorldMapStateManager::kState.Name());
        ASSERT_LT(std::distance(stack.begin(), map) + 1, std::ssize(stack)) << Join(stack, " > ");
        const std::string opened = *std::next(map);
        const std::string& state = stack.back();
        const auto entered = std::find(heard.rbegin(), heard.rend(), "enter " + opened);
        ASSERT_NE(entered, heard.rend()) << opened << " opened before the place came due";
        // From the line that entered it.
        const auto from = heard.rend() - entered - 1;

        const std::size_t tapped = heard.size();
        driver.Tap(claim->take);
        // The claim is paid by the end of the tap that takes it: as the state opens, or in the tap.
        // A step's own screen goes at once, to the map or to what shows the reward; the reward's
        // own popup goes once its reward has flown.
        std::vector<std::string> paid;
        std::copy_if(heard.begin() + from, heard.end(), std::back_inserter(paid),
                     [](const std::string& line) { return !line.starts_with("enter "); });
        if (claim->paidAhead) {
            // Made in the grant that made the step due, and never again.
            EXPECT_NE(std::find(heard.begin(), heard.begin() + from, claim->paidAhead),
                      heard.begin() + from)
                << claim->paidAhead << " was not made ahead";
        } else {
            EXPECT_FALSE(paid.empty()) << "nothing was paid by the tap on " << claim->take;
        }
        if (claim->close) {
            Run({"wait 2"});
            driver.Tap(claim->close);
        }
        if (state == opened) {
            EXPECT_NE(StateStack().back(), state) << Join(StateStack(), " > ");
        }
        Run({"map"});
        EXPECT_TRUE(flow::WorldMapStateManager::Instance()->IsIdle());
        // Asked again, the chain has nothing more of it to offer.
        Fire<flow::ContinueWithAutopopup>();
        Run({"map"});

        const std::vector<std::string> since(heard.begin() + from, heard.end());
        // Shown once until the chain shows something else: the step's own state, and the screen
        // that takes the claim, which may be the reward's popup that later steps open too.
        const auto next = std::find_if(heard.begin() + tapped, heard.end(), [&](const auto& line) {
            return line.starts_with("enter ") && line != "enter " + opened &&
                   line != "enter " + state;
        });
        for (const std::string& shown : std::set{opened, state}) {
            EXPECT_EQ(std::count(heard.begin() + from, next, "enter " + shown), 1)
                << shown << " shown: " << Join(std::vector(heard.begin() + from, next), " | ");
        }
        for (const std::string& grant : paid) {
            EXPECT_EQ(std::ranges::count(since, grant), std::ranges::count(paid, grant))
                << grant << " paid again";
        }
        if (claim->paidAhead) {
            EXPECT_EQ(std::ranges::count(since, claim->paidAhead), 0)
                << claim->paidAhead << " paid again";
        }
        std::set<std::string> told;
        for (const std::string& line : ToldSince(toldBefore)) {
            EXPECT_TRUE(told.insert(line).second) << "told twice: " << line;
        }
        std::vector<std::string> pays = paid;
        if (claim->paidAhead) pays.insert(pays.begin(), claim->paidAhead + std::string(" ahead"));
        claiming.push_back(
            Format("{0} ({1} > {2}: {3})", place.name, opened, state, Join(pays, " ")));
    }
    std::cout << "The chain's walk: " << places << " places with a step, " << claiming.size()
              << " that claim: " << Join(claiming, ", ") << "\n";
    EXPECT_FALSE(claiming.empty());
    // A claim that names no place of the chain would never be walked.
    for (const std::string& place : drive::ChainClaim::Places()) {
        EXPECT_TRUE(HasStep(place)) << place;
    }
}

}  // namespace
}  // namespace corvane::test
