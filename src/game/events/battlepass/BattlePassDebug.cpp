// What the developer panel may do to the battle pass: start it afresh, skip its unlock sequence
// and tutorial when a jump opens it, add points, and claim or clear its rewards.

#include <memory>

#include "engine/support/Preferences.h"
#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/states/StateEvent.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/BattlePassConfig.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/level/public/FeatureUnlock.h"

namespace corvane::battlepass {
namespace {

/// The panel these are tapped on.

/// The points that the map's trail last counted up to; a fresh pass starts it from nothing too.
constexpr char kPreviousCountKey[] = "PreviousBPCurrencyCount";

const debug::ProgressReset reset({.name = "BattlePass", .label = "Battle pass", .reset = [] {
                                      battlePassRecord.Set({});
                                      engine::Preferences::DeleteKey(kPreviousCountKey);
                                  }});

const debug::UnlockHandler unlock(
    {.name = "BattlePassDebugUnlockHandler",
     .execute =
         [] {
             if (!battlePassRecord.Exists()) return;
             battlePassRecord->unlockAnimationComplete = true;
             battlePassRecord->isFTUECompleted = true;
             battlePassRecord.Save();
         },
     .isUnlocked =
         [] { return level::IsConditionMet(CoreBattlePassConfigData::Me()->unlockCondition); }});

// The trail on the map counts from the points last shown, so they move on with the cheat.
bool AddBPCurrency(const debug::CheatInput& input) {
    auto& progress = BattlePassProgressData::Me();
    progress.UpdateBPCurrencyEarned(static_cast<int>(input.whole));
    if (const auto* event = progress.GetLastEventData()) {
        BPController::Me().SetPreviousBPCurrencyCount(event->battlePassCurrencyEarned);
    }
    return false;
}

const debug::DebugCheat points({.label = "Pass points",
                                .kind = debug::CheatInput::Kind::Integer,
                                .order = 120,
                                .run = AddBPCurrency,
                                .clearsUnread = true});

/// Claims every reward of the running event up to its milestone, the paid ones only with the
/// ticket: the rewards and the marks that they were claimed land as one, and one popup shows them.
void ClaimAllBPRewards() {
    auto& progress = BattlePassProgressData::Me();
    EventBasicProgressData* entry = progress.CurrentEventData();
    const EventListData* config = BPController::Me().GetCurrentEventConfigData();
    if (!entry || !config) return;
    const auto isClaimed = std::make_shared<bool>(false);
    economy::Run({.name = "pass_debug_claims",
                  .Execute =
                      [&] {
                          std::vector<std::string> rewardIds;
                          for (const bool paid : {false, true}) {
                              if (paid && !entry->isGoldenTicketPurchased) continue;
                              const auto& track =
                                  paid ? config->battlePassPaidTierData.battlePassPaidTierRewards
                                       : config->battlePassFreeTierData.battlePassFreeTierRewards;
                              for (const BattlePassRewards& reward : track) {
                                  if (reward.milestoneIndex > entry->currentMilestone) continue;
                                  if (reward.rewardId.empty() ||
                                      entry->IsClaimed(paid, reward.milestoneIndex))
                                      continue;
                                  rewardIds.push_back(GrantedRewardId(reward.rewardId));
                                  progress.UpdateClaimedRewardList(paid, reward.milestoneIndex);
                              }
                          }
                          if (rewardIds.empty()) return;
                          economy::ClaimRewards({.rewardIds = rewardIds, .source = "debug"});
                          progress.Save();
                          *isClaimed = true;
                      },
                  .Report =
                      [isClaimed] {
                          if (!*isClaimed) return;
                          flow::Raise(debug::kDebugPanelState, economy::kShowRewardsEvent);
                          Fire<RefreshBPHUDIcon>();
                      }});
}

const debug::DebugAction claimAll({.section = "Battle pass",
                                   .label = "Claim all pass rewards",
                                   .run = ClaimAllBPRewards,
                                   .order = 41});

void ClearBPData() {
    auto& progress = BattlePassProgressData::Me();
    auto* event = progress.GetLastEventData();
    if (!event) return;
    progress.UpdateCurrentMilestone(0);
    event->isGoldenTicketPurchased = false;
    event->freeTierClaimedRewards.clear();
    event->paidTierClaimedRewards.clear();
    progress.Save();
}

const debug::DebugAction clear(
    {.section = "Battle pass", .label = "Clear pass claims", .run = ClearBPData, .order = 40});

}  // namespace
}  // namespace corvane::battlepass
