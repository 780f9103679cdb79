// What the developer panel may do to the calendar: start it afresh, tutorial and popups
// included, or mark them as seen when a jump opens it.

#include "game/calendar/core/CalendarRecord.h"
#include "game/calendar/data/CalendarSettings.h"
#include "game/debug/public/DebugProgress.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/records/GameData.h"

namespace corvane::calendar {
namespace {

using persistence::gameDataRecord;

/// Past the tutorial's last step.
constexpr int kPastTutorial = 65535;

const debug::ProgressReset reset({.name = "KVR", .label = "Calendar", .reset = [] {
                                      gameDataRecord->kvrFtueIndex = 0;
                                      gameDataRecord->IsKvrPopupShown = false;
                                      gameDataRecord->IsKvrInfoPopupShown = false;
                                      gameDataRecord.Save();
                                      kvrRecord.Set({});
                                  }});

const debug::UnlockHandler unlock({.name = "KVRDebugUnlockHandler",
                                   .execute =
                                       [] {
                                           gameDataRecord->kvrFtueIndex = kPastTutorial;
                                           gameDataRecord->IsKvrPopupShown = true;
                                           gameDataRecord->IsKvrInfoPopupShown = true;
                                           gameDataRecord.Save();
                                       },
                                   .isUnlocked =
                                       [] {
                                           const auto settings = KVRCommonData::Get();
                                           return level::IsConditionMet(
                                               {.world = settings->triggerWorld,
                                                .restaurant = settings->triggerRestaurant,
                                                .level = settings->triggerLevel});
                                       }});

}  // namespace
}  // namespace corvane::calendar
