// What the developer panel may do to the calendar: start it afresh, tutorial and popups
// included, or mark them as seen when a jump opens it.

#include "engine/support/Preferences.h"
#include "game/calendar/core/CalendarRecord.h"
#include "game/calendar/core/KVRManager.h"
#include "game/calendar/data/CalendarSettings.h"
#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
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

constexpr std::int64_t kSecondsPerDay = 86400;

// The calendar reads its offset at launch, so the game quits after it.
bool AddDaysToCurrentDateForKVR(const debug::CheatInput& input) {
    Preferences::SetInt(kTestDaysPreference, static_cast<int>(input.whole));
    return true;
}

const debug::DebugCheat dayOffset(
    {.label = "Calendar day offset",
     .kind = debug::CheatInput::Kind::Integer,
     .order = 80,
     .run = AddDaysToCurrentDateForKVR,
     .keepsInput = true,
     .shows = [] { return std::to_string(Preferences::GetInt(kTestDaysPreference)); }});

/// Marks the days after the start day as completed, up to the nth day; the start day itself
/// stays as it is. The calendar has no day beyond its last.
bool CompleteDays(const debug::CheatInput& input) {
    if (!kvrRecord.Exists()) return false;
    const std::int64_t days = std::min<std::int64_t>(input.whole, KVRManager::kMaxDays);
    for (std::int64_t day = 1; day < days; ++day) {
        kvrRecord->status.try_emplace(kvrRecord->startDate + day * kSecondsPerDay, true);
    }
    kvrRecord.Save();
    return false;
}

const debug::DebugCheat daysDone({.label = "Calendar days done",
                                  .kind = debug::CheatInput::Kind::Integer,
                                  .order = 90,
                                  .run = CompleteDays});

}  // namespace
}  // namespace corvane::calendar
