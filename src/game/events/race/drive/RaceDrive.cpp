// The race in the driver: fuel as the debug panel would give it, and the race's turn in the
// campaign, as a player who never pays.

#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/ChainClaim.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/states/StateEvent.h"
#include "game/events/race/RaceEventDataManager.h"
#include "game/events/race/RaceFlow.h"

namespace corvane::drive {

namespace {

using race::RaceEventDataManager;

constexpr double kLongestVisit = 60;

/// "race fuel N": the player's fuel grows as after won levels, with the rivals' answer.
void AddFuel(Driver&, const Arguments& arguments) {
    RaceEventDataManager& manager = RaceEventDataManager::Me();
    manager.hasInternetInSession = true;
    manager.UpdatePlayerScores(static_cast<std::uint32_t>(arguments.Number(0)));
}

/// "race seen": a player who has seen the race's opening, its lesson and its info screen, and
/// needs none of them again, nor the start of a race under way. Each new race still opens once
/// by itself.
void MarkSeen(Driver&, const Arguments&) {
    auto& data = RaceEventDataManager::Data();
    data.unlockComplete = true;
    data.isIntroPopUpShown = data.eventID > 0;
    data.isFTUEShown = true;
    data.isFTUEComplete = true;
    RaceEventDataManager::Save();
}

const Command commands[] = {{"race fuel", AddFuel}, {"race seen", MarkSeen}};

/// The first round of the race is run to its end and left before its reward is taken.
const ChainClaim roundWon("RaceRoundWon",
                          {"play W1R1 12 upgraded", "autoplay", "map RaceLesson", "follow",
                           "until RaceInfo 5", "tap btnOk", "until RaceMain 5", "race fuel 60",
                           "tap btnClose"},
                          "btnContinue");

bool IsInRace() {
    for (const std::string_view state : {"RaceStart", "RaceLesson", "RaceMain", "RaceInfo",
                                         "RaceReward", "RaceLost", "RaceEnd", "Rewards"}) {
        if (flow::IsStateActive(state)) return true;
    }
    return false;
}

/// Visits the race from its icon: the round's start, the main screen, a reward that is due; then
/// the map again.
void Visit(Driver& driver) {
    if (!driver.TryTap("btnRace")) return;
    const double deadline = Clock::RealTime() + kLongestVisit;
    driver.WaitUntil(IsInRace);
    while (IsInRace()) {
        if (Clock::RealTime() > deadline) throw Failure("the race did not let go");
        const bool moved = FollowTutorial(driver) || driver.TryTap("btnStart") ||
                           driver.TryTap("btnContinue") || driver.TryTap("btnCollect") ||
                           driver.TryTap("btnOk") || driver.TryTap("btnClose");
        driver.Wait(moved ? 1 : 0.25);
    }
}

/// Rounds whose reward was taken, wherever it was: in the race, or on the way to the map.
void CountRewards(Driver& driver) {
    static int lastEvent = -1;
    static int lastClaimed = 0;
    const auto& data = RaceEventDataManager::Data();
    const auto claimed = static_cast<int>(std::ranges::count_if(
        data.raceEventRoundProgress, [](const auto& round) { return round.isRewardClaimed; }));
    if (data.eventID == lastEvent && claimed > lastClaimed) {
        driver.progress.Count("race_rewards") += claimed - lastClaimed;
    }
    lastEvent = data.eventID;
    lastClaimed = claimed;
}

const CampaignTurn race([](Driver& driver) {
    RaceEventDataManager& manager = RaceEventDataManager::Me();
    const auto* round = manager.CurrentRoundProgress();
    const bool isDue = !round || !round->isIntroShown ||
                       round->roundStatus == race::RaceEventRoundStatus::Completed;
    if (manager.isIconInstantiated && manager.UnlockComplete() && manager.IsEventActive() &&
        isDue) {
        Visit(driver);
    }
    CountRewards(driver);
    const auto* now = manager.CurrentRoundProgress();
    const auto* player = now ? now->Player() : nullptr;
    driver.progress.Count("race_fuel") = player ? static_cast<int>(player->score) : 0;
});

}  // namespace

}  // namespace corvane::drive
