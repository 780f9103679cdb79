// What the developer panel may do to the piggy bank: let it show itself when a jump opens it.

#include "game/debug/public/DebugProgress.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/piggybank/PiggyBank.h"

namespace corvane::piggybank {
namespace {

const debug::UnlockHandler unlock(
    {.name = "PiggyBankDebugUnlockHandler",
     .execute =
         [] {
             if (!piggyBankRecord.Exists()) return;
             piggyBankRecord->triggerAutoSurface = true;
             piggyBankRecord.Save();
         },
     .isUnlocked =
         [] {
             return level::IsConditionMet(
                 {.world = 1,
                  .restaurant = 1,
                  .level = PiggyBankConfigData::Me()->PiggyBankData.unlockLevel});
         }});

}  // namespace
}  // namespace corvane::piggybank
