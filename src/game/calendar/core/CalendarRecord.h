#pragma once

#include <cstdint>
#include <map>

#include "game/persistence/Record.h"
#include "game/persistence/records/Boosters.h"
#include "game/upgrades/public/UpgradeSystemData.h"

namespace corvane::calendar {

/// A calendar day is named by the epoch seconds of its date at midnight, UTC.
using DayKey = std::int64_t;

/// One day being played: its restaurant, its own upgrades, and how far it has come.
struct KVRProgress {
    upgrades::UpgradeSystemDetails details;  ///< the day's own items, from level 0
    int worldId = 0;
    int restaurantId = 0;  ///< the place within its world
    int currentWave = 0;   ///< the next wave to play: the waves won this day
    int attemptNo = 0;     ///< lost or left waves, as analytics counts them
    std::vector<persistence::BoosterTypes> activeBoosters;  ///< carried into the later waves
    /// The next wave was paid for (restored, played again or played on) and has not ended: a kill
    /// takes nothing of it, and the day's next play opens it without a price.
    bool isWavePaid = false;
    FIELDS(details, worldId, restaurantId, currentWave, attemptNo, activeBoosters, isWavePaid)
};

/// The days being played. A new date forgets their waves, and keeps only their restaurants.
struct KVRCurrentProgress {
    DayKey currentDate = 0;
    std::map<DayKey, KVRProgress> progress;
    FIELDS(currentDate, progress)
};

/// The player's 30-day calendar.
struct KVRData : persistence::SyncableData {
    std::map<DayKey, bool> status;        ///< completed days; only true is stored
    std::map<DayKey, int> attemptedDays;  ///< plays of a day not yet completed
    DayKey startDate = 0;                 ///< day 1; 0 until the calendar is first shown
    int completedMilestoneIndex = 0;      ///< milestone rewards granted
    KVRCurrentProgress currentProgress;
    /// Gems paid to play a day, saved with their spending: they come back unless its wave starts,
    /// at the latest on the next launch.
    int refundGems = 0;
    FIELDS_WITH_BASE(SyncableData, status, attemptedDays, startDate, completedMilestoneIndex,
                     currentProgress, refundGems)

    bool HasUserOpenedKVR() const { return startDate != 0; }
    /// Days whose status is true.
    int CompleteDayCount() const;
};

inline const persistence::SyncedRecord<KVRData> kvrRecord{"KVRData"};

/// The test offset of today's date, for testers.
inline constexpr char kTestDaysPreference[] = "KVR_Test_Days";

}  // namespace corvane::calendar
