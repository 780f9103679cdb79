// The map's chain of popups, walked place by place through the whole game: every step whose screen
// takes a claim is shown once, pays in the tap that takes it, and tells of it once; a step seen
// granting on the way with no claim to walk fails it, as does a step with no claim that is not
// written down as one.

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "engine/support/Log.h"
#include "engine/support/Seams.h"
#include "game/analytics/public/Outlets.h"
#include "game/core/drive/ChainClaim.h"
#include "game/core/drive/Command.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StepPlaces.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "support/WholeGame.h"

namespace corvane::test {
namespace {

using ChainClaims = WholeGame;

/// The places of the chain whose step declares no claim to walk, and pays nothing. A place that
/// joins the chain, or one whose claim goes, fails the walk until it declares its claim or is
/// written here or below.
const std::vector<std::string> kUnclaimed = {
    "AchievementToast",
    "Announcement",
    "BattlePassIntro",
    "BattlePassTrail",
    "BattlePassTutorial",
    "Calendar",
    "CalendarReturn",
    "ClanUnlock",
    "CommunityPopup",
    "Deals",
    "MergeAssets",
    "MergeIconTutorial",
    "MergeUnlock",
    "Narrative",
    "NextLevel",
    "PiggyBank",
    "PiggyBankUnlock",
    "PlayerName",
    "PlayerRoomTutorial",
    "PlayerRoomUnlock",
    "PurchaseUnsettled",
    "RaceEnd",
    "RaceIntro",
    "RaceMainScreen",
    "RaceNextRound",
    "RaceRoundLost",
    "RaceUnlock",
    "StreakSequence",
    "Trail",
    "UpgradeMart",
};

/// Places that pay with no screen of their own to walk for the claim, each proved by a kill sweep
/// of its own to pay once: the login's reward, given as the chain reaches it after an account is
/// made (`killed-login-reward.sh`), and the drone, which shows an upgrade that its arrival paid
/// (`killed-delivery.sh`).
const std::vector<std::string> kPaidWithoutAClaim = {"Delivery", "LoginReward"};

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

/// The place of the chain whose turn it is, and the place whose turn opened each state.
std::string turn;
std::map<std::string, std::string> openedBy;
/// Each place whose step granted something, in its turn or under a state that its turn opened,
/// with the first grant it made and the claim whose walk met it.
std::map<std::string, std::string> granting;
std::string walking;

/// The place whose turn opened the highest state that covers the map, if one did.
std::string PlaceOnTop() {
    if (!turn.empty()) return turn;
    const auto stack = StateStack();
    for (auto state = stack.rbegin(); state != stack.rend(); ++state) {
        if (*state == flow::WorldMapStateManager::kState.Name()) break;
        if (const auto found = openedBy.find(*state); found != openedBy.end()) return found->second;
    }
    return {};
}

void Hear(engine::Log::Level, std::string_view tag, std::string_view message) {
    constexpr std::string_view kEnter = "Enter state: ";
    if (tag == "Flow" && message.starts_with(kEnter)) {
        const std::string state(message.substr(kEnter.size()));
        heard.push_back("enter " + state);
        if (!turn.empty()) openedBy[state] = turn;
    } else if (tag == "Grant") {
        heard.emplace_back(message);
        if (const std::string place = PlaceOnTop(); !place.empty()) {
            granting.emplace(place, Format("{0}, walking {1}", message, walking));
        }
    } else if (tag == flow::AutoPopupStep::kChain && message.starts_with('\'')) {
        const std::string_view place = message.substr(1, message.find('\'', 1) - 1);
        if (message.ends_with("takes its turn")) turn = place;
        if (message.ends_with("ends its turn")) turn.clear();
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
    std::vector<std::string> unclaimed;
    for (const flow::StepPlace& place : flow::StepPlaces::Of(flow::AutoPopupStep::kChain)) {
        if (!HasStep(place.name)) continue;
        ++places;
        const drive::ChainClaim* claim = drive::ChainClaim::Of(place.name);
        if (!claim) {
            unclaimed.push_back(place.name);
            continue;
        }
        SCOPED_TRACE(place.name);
        walking = place.name;
        heard.clear();
        for (const std::string& line : claim->due) drive::Command::Run(driver, line);
        // Told from the way to the map on: what the lines that made it due told is theirs.
        const std::size_t toldBefore = analytics::kCloudLog.Read().size();
        const auto dueAt = std::ssize(heard);
        drive::Command::Run(driver, std::string("map ") + claim->take);
        // The state that the step opened over the map, and the one whose screen takes the claim;
        // none for a step whose screens play on the map itself.
        const auto stack = StateStack();
        const auto map = std::ranges::find(stack, flow::WorldMapStateManager::kState.Name());
        ASSERT_NE(map, stack.end()) << Join(stack, " > ");
        const bool isOnStage = std::next(map) == stack.end();
        const std::string opened = isOnStage ? "" : *std::next(map);
        const std::string state = isOnStage ? "" : stack.back();
        const auto entered = std::find(heard.rbegin(), heard.rend(), "enter " + opened);
        ASSERT_TRUE(isOnStage || entered != heard.rend())
            << opened << " opened before the place came due";
        // From the line that entered it, or from the way to the screen.
        const auto from = isOnStage ? dueAt : heard.rend() - entered - 1;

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
            EXPECT_FALSE(paid.empty()) << "nothing was paid by the tap on " << claim->take << " of "
                                       << opened << " > " << state;
        }
        if (claim->close) {
            Run({"wait 2"});
            driver.Tap(claim->close);
        }
        if (!isOnStage && state == opened) {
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
            if (shown.empty()) continue;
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
    std::vector<std::string> written = kUnclaimed;
    written.insert(written.end(), kPaidWithoutAClaim.begin(), kPaidWithoutAClaim.end());
    EXPECT_THAT(unclaimed, testing::UnorderedElementsAreArray(written));
    // A claim that names no place of the chain would never be walked.
    for (const std::string& place : drive::ChainClaim::Places()) {
        EXPECT_TRUE(HasStep(place)) << place;
    }
    // Every step that the walk saw grant is walked for its claim.
    for (const auto& [place, grant] : granting) {
        EXPECT_TRUE(drive::ChainClaim::Of(place))
            << place << " granted " << grant << " and declares no claim to walk";
    }
}

}  // namespace
}  // namespace corvane::test
