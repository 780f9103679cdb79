// The marathon in the driver: seconds as won levels would add them, and the marathon's turn in the
// campaign, as a player who never pays: open it when a reward waits, claim, and come back.

#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/ChainClaim.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/states/StateEvent.h"
#include "game/events/cookathon/CookathonSystem.h"

namespace corvane::drive {

namespace {

using cookathon::CookathonSystem;

constexpr double kLongestVisit = 60;

/// "cookathon seconds N": the marathon's total grows as after won levels.
void AddSeconds(Driver&, const Arguments& arguments) {
    CookathonSystem::Me().UpdateStreamTime(static_cast<int>(arguments.Number(0)));
}

/// "cookathon seen": a player who has had the marathon's opening and seen its screen once; the
/// screen still opens by itself whenever a box waits.
void MarkSeen(Driver&, const Arguments&) {
    auto& data = CookathonSystem::Data();
    data.isContentUnlockShown = true;
    data.playedUnlockSequence = true;
    CookathonSystem::SaveData();
}

const Command commands[] = {{"cookathon seen", MarkSeen}, {"cookathon seconds", AddSeconds}};

/// Once the marathon is open, seconds enough for its first box; back from the next level
/// won, the marathon opens by itself.
const ChainClaim firstBox("Cookathon",
                          {"cookathon seen", "play W1R1 8", "autoplay", "map",
                           "cookathon seconds 100", "play W1R1 9", "autoplay"},
                          "btnCollect");

bool IsInCookathon() {
    for (const std::string_view state :
         {"Cookathon", "CookathonInfo", "Rewards", "ForceDownload"}) {
        if (flow::IsStateActive(state)) return true;
    }
    return false;
}

int ClaimedCount() {
    const auto& claims = CookathonSystem::Data().milestoneRewardClaimInfo;
    return static_cast<int>(std::ranges::count_if(claims, [](const auto& c) { return c.second; }));
}

/// Milestones claimed, wherever it was: on the screen, or on the way to the map.
void CountClaims(Driver& driver) {
    static std::int64_t lastEvent = -1;
    static int lastClaimed = 0;
    const auto event = CookathonSystem::Data().eventStartTime;
    const int claimed = ClaimedCount();
    if (event == lastEvent && claimed > lastClaimed) {
        driver.progress.Count("cookathon_claims") += claimed - lastClaimed;
    }
    lastEvent = event;
    lastClaimed = claimed;
}

void Visit(Driver& driver) {
    if (!driver.TryTap("btnCookathon")) return;
    const double deadline = Clock::RealTime() + kLongestVisit;
    driver.WaitUntil(IsInCookathon);
    while (IsInCookathon()) {
        if (Clock::RealTime() > deadline) throw Failure("the marathon did not let go");
        const bool moved =
            driver.TryTap("btnCollect") || driver.TryTap("btnOk") || driver.TryTap("btnClose");
        driver.Wait(moved ? 1 : 0.25);
    }
}

const CampaignTurn cookathon([](Driver& driver) {
    CookathonSystem& system = CookathonSystem::Me();
    CountClaims(driver);
    if (system.IsEventActiveAndEnabled() && system.IsMilestoneReached()) Visit(driver);
    CountClaims(driver);
    driver.progress.Count("cookathon_seconds") = CookathonSystem::Data().totalStreamtime;
});

}  // namespace

}  // namespace corvane::drive
