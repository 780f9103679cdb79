// What the developer panel may do to the daily rewards: start them afresh, shift their today, or
// start the week over.

#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
#include "game/dailyrewards/DailyRewardSystem.h"

namespace corvane::dailyrewards {
namespace {

// The whole number typed into the panel is narrowed to int and handed on with its sign; the shift
// itself is ForceUpdateDay's work.
bool OnChangeDailyRewardDay(const debug::CheatInput& input) {
    DailyRewardSystem::Me().ForceUpdateDay(static_cast<int>(input.whole));
    return false;
}

void ResetDailyReward() { DailyRewardSystem::Me().ResetLoginData(); }

const debug::DebugCheat dayOffset({.label = "Reward day offset",
                                   .kind = debug::CheatInput::Kind::Integer,
                                   .order = 170,
                                   .run = OnChangeDailyRewardDay,
                                   .keepsInput = true,
                                   .shows = [] {
                                       // Asks the system each time, so the panel shows the number
                                       // DebugDays gives and not the text last typed.
                                       return std::to_string(DailyRewardSystem::Me().DebugDays());
                                   }});

const debug::ProgressReset fresh({.name = "DailyRewards", .label = "Daily rewards", .reset = [] {
                                      // Writes an empty record straight over the saved one.
                                      // ResetLoginData is not called here, and this line leaves
                                      // the system's own fields, such as collectedReward and
                                      // hasOpenedThisRun, as they are.
                                      dailyRewardRecord.Set({});
                                  }});

const debug::DebugAction reset({.section = "Daily rewards",
                                .label = "Restart reward week",
                                .run = ResetDailyReward,
                                .order = 50});

}  // namespace
}  // namespace corvane::dailyrewards
