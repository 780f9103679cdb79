// What the developer panel may do to the achievements: start them afresh.

#include "game/achievements/Achievements.h"
#include "game/core/debug/DebugProgress.h"

namespace corvane::achievements {
namespace {

const debug::ProgressReset reset({.name = "Achievements", .label = "Achievements", .reset = [] {
                                      achievementRecord.Set({});
                                  }});

}  // namespace
}  // namespace corvane::achievements
