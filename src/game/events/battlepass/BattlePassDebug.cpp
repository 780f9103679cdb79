// What the developer panel may do to the battle pass: start it afresh, or skip its unlock
// sequence and tutorial when a jump opens it.

#include "engine/support/Preferences.h"
#include "game/debug/public/DebugPanel.h"
#include "game/debug/public/DebugProgress.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/BattlePassConfig.h"
#include "game/level/public/FeatureUnlock.h"

namespace corvane::battlepass {
namespace {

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
const debug::DebugCheat points({.label = "Pass points",
                                .kind = debug::CheatInput::Kind::Integer,
                                .order = 120,
                                .run = [](const debug::CheatInput& input) {
                                    auto& progress = BattlePassProgressData::Me();
                                    progress.UpdateBPCurrencyEarned(static_cast<int>(input.whole));
                                    if (const auto* event = progress.GetLastEventData()) {
                                        BPController::Me().SetPreviousBPCurrencyCount(
                                            event->battlePassCurrencyEarned);
                                    }
                                    return false;
                                }});

const debug::DebugAction clear({.section = "Battle pass",
                                .label = "Clear pass claims",
                                .run =
                                    [] {
                                        auto& progress = BattlePassProgressData::Me();
                                        auto* event = progress.GetLastEventData();
                                        if (!event) return;
                                        progress.UpdateCurrentMilestone(0);
                                        event->isGoldenTicketPurchased = false;
                                        event->freeTierClaimedRewards.clear();
                                        event->paidTierClaimedRewards.clear();
                                        progress.Save();
                                    },
                                .order = 40});

}  // namespace
}  // namespace corvane::battlepass
