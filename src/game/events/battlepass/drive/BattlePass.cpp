// The driver plays the battle pass as a player who never pays: at each turn of the campaign it
// opens the pass when a free reward waits and takes them all, and it takes what an ended season
// still owed. Plain `map` only closes the pass.

#include <string>

#include "engine/support/Preferences.h"

#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/ChainClaim.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/Sight.h"
#include "game/core/drive/WayToMap.h"
#include "game/core/states/StateEvent.h"
#include "game/core/tutorials/DueTutorials.h"
#include "game/events/battlepass/BattlePass.h"

namespace corvane::drive {

namespace {

const flow::State kBattlePassUnclaimedState{"BattlePassUnclaimed"};

using battlepass::BattlePassProgressData;
using battlepass::BPController;

/// The free milestone whose reward waits, or -1.
int WaitingFreeReward() {
    auto& controller = BPController::Me();
    const auto* config = controller.GetCurrentEventConfigData();
    const auto* entry = BattlePassProgressData::Me().CurrentEventData();
    if (!config || !entry || !entry->IsLive() || !controller.FeatureEnabled()) return -1;
    const auto& track = config->battlePassFreeTierData.battlePassFreeTierRewards;
    for (const auto& reward : track) {
        if (reward.milestoneIndex > entry->currentMilestone) break;
        if (!reward.rewardId.empty() && !entry->IsClaimed(false, reward.milestoneIndex)) {
            return reward.milestoneIndex;
        }
    }
    return -1;
}

void TakeFreeRewards(Driver& driver) {
    if (WaitingFreeReward() < 0) return;
    driver.Tap("btnBattlePass");
    Command::Run(driver, "until BattlePass 10");
    driver.Wait(5);  // the bar passes its milestones first, and a spark flies to each lock
    // A scene of the season's story may come, and the lesson after it.
    if (flow::IsStateActive(tutorials::kNarrativeState) && driver.TryTap("btnSkip")) driver.Wait(2);
    if (Sight::Shows("Tutorial")) Command::Run(driver, "follow");
    for (int milestone = WaitingFreeReward(); milestone >= 0; milestone = WaitingFreeReward()) {
        driver.Tap("btnFree" + std::to_string(milestone));
        ++driver.progress.Count("battle_pass_claims");
        Command::Run(driver, "until Rewards 10");
        driver.Tap("btnCollect");
        Command::Run(driver, "until not Rewards 10");
        driver.Wait(3);
    }
    Command::Run(driver, "map");
}

const CampaignTurn takeFreeRewards(TakeFreeRewards);

/// "battle pass seen": a player who has been shown the pass's opening and its lessons. Its first
/// season then begins at the next launch, with no intro.
void MarkSeen(Driver&, const Arguments&) {
    auto& record = *battlepass::battlePassRecord;
    record.unlockAnimationComplete = true;
    record.isFTUECompleted = true;
    battlepass::battlePassRecord.Save();
    Preferences::SetInt("FTUEBattlePassScreen", 1);
}

/// "battle pass next launch": the pass looks at its seasons as a launch does, ending one whose time
/// is up and beginning the next once its cool-down is over.
void NextLaunch(Driver&, const Arguments&) { BPController::Me().InitializeEvent(true); }

/// "battle pass points N": the running season's points grow by N, as levels would grow them.
void AddPoints(Driver&, const Arguments& arguments) {
    BattlePassProgressData::Me().UpdateBPCurrencyEarned(static_cast<int>(arguments.Number(0)));
}

const Command commands[] = {{"battle pass seen", MarkSeen},
                            {"battle pass next launch", NextLaunch},
                            {"battle pass points", AddPoints}};

/// A season reached its first milestones and ended while a level was played.
const ChainClaim seasonOver("BattlePassRewards",
                            {"play W1R1 6", "autoplay", "map", "tap btnBattlePass",
                             "until Narrative 10", "tap btnSkip",
                             "until BattlePassScreenTutorial 10", "follow", "wait 1",
                             "tap btnClose", "play W1R1 7", "autoplay", "map", "skip 260000",
                             "play W1R1 8", "autoplay"},
                            "btnCollectAll");

/// The next season's points pass a milestone: the pass opens over the map, and its bar passes the
/// milestone as it opens. The walk then taps the skip, which opens only its question.
const ChainClaim milestonePassed("BattlePassMainScreen",
                                 {"skip 90000", "battle pass next launch", "battle pass points 20",
                                  "play W1R1 6", "autoplay"},
                                 "btnSkipMilestone");

const WayToMap collectUnclaimedRewards([](Driver& driver) {
    if (!flow::IsStateActive(kBattlePassUnclaimedState) || !driver.TryTap("btnCollectAll")) {
        return false;
    }
    ++driver.progress.Count("battle_pass_unclaimed");
    return true;
});

}  // namespace

}  // namespace corvane::drive
