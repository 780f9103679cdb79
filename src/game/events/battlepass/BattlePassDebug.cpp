// What the developer panel may do to the battle pass: start it afresh, or skip its unlock
// sequence and tutorial when a jump opens it.

#include "engine/support/Preferences.h"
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

}  // namespace
}  // namespace corvane::battlepass
