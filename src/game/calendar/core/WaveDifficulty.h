#pragma once

#include <optional>

#include "game/calendar/core/CalendarRecord.h"
#include "game/core/level/LevelData.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::calendar {

/// A change of patience, in percent, for a number of days from `minDays` to `maxDays`.
struct PatienceRange {
    int minDays = 0;
    int maxDays = 0;
    float percentage = 0;
    FIELDS(minDays, maxDays, percentage)
};

/// How the calendar's record tunes its customers' patience: remote "KVRDynamicDifficulty".
class KVRDynamicDifficulty : public persistence::FirebaseAsset {
    ASSET(KVRDynamicDifficulty, FirebaseAsset, killSwitch, includeBossWave, resetThresholdAttempts,
          reductionRanges, incrementRanges)

public:
    bool killSwitch = false;       ///< on: the plain range for everybody
    bool includeBossWave = false;  ///< off: the boss's wave ignores the record
    int resetThresholdAttempts = 0;
    std::vector<PatienceRange> reductionRanges;  ///< by completed days
    std::vector<PatienceRange> incrementRanges;  ///< by days tried and not finished
};

ENUM(DDAWaitTimeState, None, Default, Increased, Decreased);

/// Which way the record tips: a player who completes more days than they leave unfinished gets
/// less patient customers, and the other way round; a day tried too often gets the plain range.
DDAWaitTimeState DifficultyState(const KVRDynamicDifficulty& settings, const KVRData& data,
                                 DayKey day, bool isBossWave);

/// The range of patience, in seconds, for a tipped state; none when the state is not tipped or no
/// range holds the player's count of days, and the plain whole seconds are drawn.
std::optional<std::pair<float, float>> PatienceRangeOf(const KVRDynamicDifficulty& settings,
                                                       const KVRData& data,
                                                       const level::LevelData& level,
                                                       DDAWaitTimeState state);

}  // namespace corvane::calendar
