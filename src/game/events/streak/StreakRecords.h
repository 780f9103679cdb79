#pragma once

// The player's win streak: the event window it belongs to, the streak shown and the one still to
// be shown, and the last level result. Kept on the device and in the cloud.

#include "game/persistence/Record.h"

namespace corvane::streak {

/// The last level result that was reported.
ENUM(StreakLevelProgressStatus, NONE = 0, LEVELSTARTED = 1, LEVELWON = 2, LEVELFAILED = 3);

/// Times are the local wall clock's, in seconds as if it were UTC.
struct SEProgressData : persistence::SyncableData {
    /// The unlock has been presented; until then the unlock event, after it the weekly ones.
    bool playedUnlockSequence = false;
    /// The streak the player has been shown.
    std::uint32_t currentStreak = 0;
    /// The streak after the latest level result; while it differs, a change waits to be shown.
    std::uint32_t updatedStreak = 0;
    StreakLevelProgressStatus status = StreakLevelProgressStatus::NONE;
    std::string eventId;
    std::int64_t eventStartTime = 0;
    std::int64_t eventEndTime = 0;
    /// When a milestone's reward was claimed; 0 for never. A claim inside the window ends it.
    std::int64_t rewardClaimedTime = 0;
    /// The event's end has been reported.
    bool isEventEndNotified = false;
    FIELDS_WITH_BASE(SyncableData, playedUnlockSequence, currentStreak, updatedStreak, status,
                     eventId, eventStartTime, eventEndTime, rewardClaimedTime, isEventEndNotified)

    bool HasPendingChange() const { return currentStreak != updatedStreak; }
};

inline constexpr char kDataKey[] = "StrekEventData";
extern const persistence::SyncedRecord<SEProgressData> streakRecord;

}  // namespace corvane::streak
