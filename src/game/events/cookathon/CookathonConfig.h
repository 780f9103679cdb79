#pragma once

// What shapes a marathon and is not the player's: the remote switches, and for each day of the
// week the window, the cooldown and the milestones.

#include "game/core/Core.h"
#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::cookathon {

struct CookathonMilestoneData {
    /// Unique within its day.
    int milestoneId = 0;
    /// A reward or group of the catalogue.
    std::string milestoneRewardId;
    /// The total stream seconds that reach it.
    int milestoneStreamTimeInSec = 0;
    FIELDS(milestoneId, milestoneRewardId, milestoneStreamTimeInSec)
};

/// One day's marathon. `day` counts from Sunday 0 to Saturday 6.
struct DayWiseCookathonMilestoneData {
    int day = 0;
    int eventTimeInSecs = 0;
    int eventCooldownTimeInSecs = 0;
    /// The full length of the screen's bar.
    int eventTotalMilestoneTimeInSecs = 0;
    /// In the order shown, ascending in time.
    std::vector<CookathonMilestoneData> milestonesData;
    FIELDS(day, eventTimeInSecs, eventCooldownTimeInSecs, eventTotalMilestoneTimeInSecs,
           milestonesData)
};

class CookathonRemoteConfig : public persistence::FirebaseAsset {
    ASSET(CookathonRemoteConfig, FirebaseAsset, featureActive, useLocalTime,
          lastUnlockedRestaurantOnly, unlockCondition, dayWiseCookathonMilestoneData)

public:
    /// The authored values, or none switched on when the content lacks them.
    static const CookathonRemoteConfig& Me();

    bool IsUnlockConditionReached() const;
    /// The first entry of that day, or null (logged).
    const DayWiseCookathonMilestoneData* GetConfigForDay(int day) const;

    void Check(ContentReport& report) override;

    bool featureActive = false;
    /// Every time of the marathon is the device's local wall time, not UTC.
    bool useLocalTime = false;
    /// The screen's start button leads to the furthest restaurant rather than the current one.
    bool lastUnlockedRestaurantOnly = false;
    persistence::UnlockCondition unlockCondition;
    /// A day without an entry has no marathon.
    std::vector<DayWiseCookathonMilestoneData> dayWiseCookathonMilestoneData;
};

}  // namespace corvane::cookathon
