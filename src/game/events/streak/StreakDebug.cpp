// What the developer panel may do to the win streak: start it afresh, or skip its unlock
// sequence when a jump opens it.

#include "game/debug/public/DebugProgress.h"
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

}  // namespace
}  // namespace corvane::streak
