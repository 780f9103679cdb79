// What the developer panel may do to the race: start it afresh.

#include "game/debug/public/DebugProgress.h"
#include "game/events/race/RaceRecords.h"

namespace corvane::race {
namespace {

const debug::ProgressReset reset({.name = "RaceEvent", .label = "Race", .reset = [] {
                                      raceRecord.Set({});
                                  }});

}  // namespace
}  // namespace corvane::race
