// What the developer panel may do to the clans: mark their unlock sequence and first-time tours
// as seen when a jump opens them.

#include "game/clans/public/ClanData.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/core/debug/DebugProgress.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/Record.h"

namespace corvane::clans {
namespace {

const debug::UnlockHandler unlock(
    {.name = "ClansDebugUnlockHandler",
     .execute =
         [] {
             const persistence::Record<ClanData> clans{"Clans", {.shouldEncrypt = false}};
             if (!clans.Exists()) return;
             clans->IsUnlocked = true;
             clans->playedUnlockSequence = true;
             clans->isHouseBoardFTUEComplete = true;
             clans->isLBQuestFTUEComplete = true;
             clans.Save();
         },
     .isUnlocked = [] { return level::IsConditionMet(ClanLiveOpsData::Me()->unlockCondition); }});

}  // namespace
}  // namespace corvane::clans
