// What the developer panel may do to the piggy bank: start it afresh, let it show itself when a
// jump opens it, and drop gems into it.

#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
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

const debug::ProgressReset reset({.name = "PiggyBank", .label = "Piggy bank", .reset = [] {
                                      piggyBankRecord.Set({});
                                  }});

bool AddGemsToPB(const debug::CheatInput& input) {
    PiggyBankController::Me().UpdateCurrencyAndGetState(static_cast<std::uint32_t>(input.whole));
    return false;
}

const debug::DebugCheat gems({.label = "Piggy bank gems", .order = 100, .run = AddGemsToPB});

}  // namespace
}  // namespace corvane::piggybank
