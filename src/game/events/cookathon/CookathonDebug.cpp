// What the developer panel may do to the cookathon: start it afresh, skip its unlock sequence
// when a jump opens it, and set the seconds streamed.

#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
#include "game/events/cookathon/CookathonRecords.h"

namespace corvane::cookathon {
namespace {

const debug::ProgressReset reset({.name = "Cookathon", .label = "Cookathon", .reset = [] {
                                      cookathonRecord.Set({});
                                  }});

const debug::UnlockHandler unlock({.name = "CookathonDebugUnlockHandler", .execute = [] {
                                       if (!cookathonRecord.Exists()) return;
                                       cookathonRecord->isContentUnlockShown = true;
                                       cookathonRecord->playedUnlockSequence = true;
                                       cookathonRecord.Save();
                                   }});

bool SaveStreamData(const debug::CheatInput& input) {
    cookathonRecord->totalStreamtime = static_cast<int>(std::max<std::int64_t>(input.whole, 0));
    cookathonRecord.Save();
    return false;
}

const debug::DebugCheat streamed({.label = "Cookathon seconds",
                                  .kind = debug::CheatInput::Kind::Integer,
                                  .order = 140,
                                  .run = SaveStreamData,
                                  .keepsInput = true});

}  // namespace
}  // namespace corvane::cookathon
