// What the developer panel may do to the win streak: start it afresh, or skip its unlock
// sequence when a jump opens it.

#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
#include "game/events/streak/SEDataSystem.h"
#include "game/events/streak/StreakRecords.h"

namespace corvane::streak {
namespace {

const debug::ProgressReset reset({.name = "Streak", .label = "Win streak", .reset = [] {
                                      streakRecord.Set({});
                                  }});

const debug::UnlockHandler unlock({.name = "StreakDebugUnlockHandler", .execute = [] {
                                       if (!streakRecord.Exists()) return;
                                       streakRecord->playedUnlockSequence = true;
                                       streakRecord.Save();
                                   }});

/// The streak becomes the value, shown as it is.
bool SaveStreakData(const debug::CheatInput& input) {
    auto& data = SEDataSystem::Data();
    data.currentStreak = data.updatedStreak = static_cast<std::uint32_t>(input.whole);
    data.status = StreakLevelProgressStatus::NONE;
    SEDataSystem::Me().OnDisplayingStreakSequence();
    return false;
}

/// As if the next streak level had ended at this streak: the streak screen plays the change.
bool SimulateStreakUpdate(const debug::CheatInput& input) {
    auto& data = SEDataSystem::Data();
    const auto value = static_cast<std::uint32_t>(input.whole);
    if (value > 0) data.currentStreak = value - 1;
    data.updatedStreak = value;
    data.status = data.updatedStreak < data.currentStreak ? StreakLevelProgressStatus::LEVELFAILED
                                                          : StreakLevelProgressStatus::LEVELWON;
    SEDataSystem::SaveData();
    return false;
}

const debug::DebugCheat value({.label = "Streak", .order = 110, .run = SaveStreakData});
const debug::DebugCheat result({.label = "Streak result",
                                .order = 111,
                                .run = SimulateStreakUpdate});

}  // namespace
}  // namespace corvane::streak
