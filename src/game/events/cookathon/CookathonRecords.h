#pragma once

// The player's marathon: its window, the seconds streamed and the milestones claimed, with a copy
// of the day's configuration. Kept on the device and in the cloud.

#include <map>

#include "game/events/cookathon/CookathonConfig.h"
#include "game/persistence/Record.h"

namespace corvane::cookathon {

struct CookathonProgressData : persistence::SyncableData {
    /// The screen has been opened from the icon; the map clears it after the opening.
    bool playedUnlockSequence = false;
    int totalStreamtime = 0;
    /// Epoch seconds of the wall time that the rules follow.
    std::int64_t eventStartTime = 0;
    std::int64_t eventEndTime = 0;
    std::int64_t eventCooldonwnEndTime = 0;
    /// Whether each milestone of the current marathon is claimed, by its id.
    std::map<int, bool> milestoneRewardClaimInfo;
    /// What the bar showed last.
    int lastSliderValue = 0;
    /// The day of the week whose configuration the marathon uses, Sunday 0.
    int selectedDay = 0;
    /// The map's opening of the marathon has been played.
    bool isContentUnlockShown = false;
    DayWiseCookathonMilestoneData milestoneData;
    FIELDS_WITH_BASE(SyncableData, playedUnlockSequence, totalStreamtime, eventStartTime,
                     eventEndTime, eventCooldonwnEndTime, milestoneRewardClaimInfo, lastSliderValue,
                     selectedDay, isContentUnlockShown, milestoneData)
};

inline constexpr char kCookathonKey[] = "CookathonEventData";
extern const persistence::SyncedRecord<CookathonProgressData> cookathonRecord;

}  // namespace corvane::cookathon
