// What the developer panel may do to the room: start it afresh, or mark its first-time sequences
// as seen when a jump opens it.

#include "game/core/debug/DebugProgress.h"
#include "game/room/RoomProgress.h"

namespace corvane::room {
namespace {

/// Past the tutorial's last step.
constexpr int kPastTutorial = 65535;

const debug::ProgressReset reset({.name = "PlayerRoom", .label = "Player room", .reset = [] {
                                      roomRecord.Set({});
                                  }});

const debug::UnlockHandler unlock({.name = "PlayerRoomDebugUnlockHandler", .execute = [] {
                                       if (!roomRecord.Exists()) return;
                                       roomRecord->iconUnlockAnimationComplete = true;
                                       roomRecord->contentUnlockPopupShown = true;
                                       roomRecord->isFTUECompleted = true;
                                       roomRecord->ftueIndex = kPastTutorial;
                                       roomRecord.Save();
                                   }});

}  // namespace
}  // namespace corvane::room
