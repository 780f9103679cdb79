// The map's chain of popups, walked place by place through the whole game: every step whose screen
// takes a claim is shown once, pays in the tap that takes it, and tells of it once.

#include <map>
#include <set>

#include "engine/support/Seams.h"
#include "game/analytics/public/Outlets.h"
#include "game/core/drive/ChainClaim.h"
#include "game/core/drive/Command.h"
#include "game/core/flow/AutoPopupStep.h"
#include "game/core/flow/StateEvent.h"
#include "game/core/flow/StepPlaces.h"
#include "game/core/flow/WorldMapStateManager.h"
#include "game/economy/public/Grant.h"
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

/// Counts each state as it is entered, from its making on.
struct Entries : engine::Tracked {
    Entries() : last(StateStack()) {
        flow::StateMachineStatesChangedSignal().Add(this, [this] {
            const auto now = StateStack();
            for (const std::string& state : now) {
                if (std::ranges::count(last, state) == 0) ++count[state];
            }
            last = now;
        });
    }

    std::map<std::string, int> count;
    std::vector<std::string> last;
};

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
    int places = 0;
    std::vector<std::string> claiming;
    for (const flow::StepPlace& place : flow::StepPlaces::Of(flow::AutoPopupStep::kChain)) {
        if (!HasStep(place.name)) continue;
        ++places;
        const drive::ChainClaim* claim = drive::ChainClaim::Of(place.name);
        if (!claim) continue;
        SCOPED_TRACE(place.name);
        for (const std::string& line : claim->due) drive::Command::Run(driver, line);
        const Entries entries;
        drive::Command::Run(driver, std::string("map ") + claim->take);
        const std::string state = StateStack().back();
        const int grantsBefore = economy::GrantsMade();
        const std::size_t toldBefore = analytics::kCloudLog.Read().size();

        driver.Tap(claim->take);
        // The claim is paid in the tap, and the map is back beneath whatever shows the reward.
        EXPECT_GT(economy::GrantsMade(), grantsBefore) << "the tap on " << claim->take;
        EXPECT_FALSE(flow::IsStateActive(state)) << Join(StateStack(), " > ");
        const Entries afterTheTap;
        Run({"map"});

        EXPECT_EQ(entries.count.at(state), 1) << state;
        for (const auto& [again, count] : afterTheTap.count) {
            EXPECT_EQ(entries.count.at(again), 1) << again << " came again";
        }
        std::set<std::string> told;
        for (const std::string& line : ToldSince(toldBefore)) {
            EXPECT_TRUE(told.insert(line).second) << "told twice: " << line;
        }
        EXPECT_TRUE(flow::WorldMapStateManager::Instance()->IsIdle());
        // Asked again, the chain has nothing more of it to offer.
        Fire<flow::ContinueWithAutopopup>();
        Run({"map"});
        EXPECT_EQ(entries.count.at(state), 1) << state << " offered again";
        claiming.push_back(place.name);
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
