#pragma once

// What shapes the win streak but is not the player's: its switch, unlock points and weekly
// schedule with each event's milestones, and the rules of the ad that restores a broken streak.

#include "game/core/Core.h"
#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::streak {

/// A streak count that carries a reward.
struct MilestoneData {
    std::uint32_t level = 0;
    std::string rewardId;
    FIELDS(level, rewardId)
};

/// One event: `startDay` is Sunday 0 to Saturday 6 (not read for the unlock event), `duration`
/// in hours, and the milestones rising to the final one.
struct EventData {
    std::string eventId;
    std::uint32_t startDay = 0;
    std::uint32_t duration = 0;
    std::vector<MilestoneData> milestoneLevels;
    FIELDS(eventId, startDay, duration, milestoneLevels)
};

class SERemoteConfig : public persistence::FirebaseAsset {
    ASSET(SERemoteConfig, FirebaseAsset, killSwitch, unlockCondition, iconUnlockCondition, events,
          eventDataOnUnlock)

public:
    static Ref<SERemoteConfig> Me();

    /// The player's furthest level is at or beyond `unlockCondition`.
    bool IsUnlockConditionReached() const;
    /// Below 0 while the unlock point's restaurant is not open yet.
    int ReachedUnlockConditionRestaurant() const;
    /// The event of this id: the unlock event, else the first weekly one. Null when none.
    const EventData* FindEvent(const std::string& eventId) const;

    void Check(ContentReport& report) override;

    /// True switches the event off.
    bool killSwitch = false;
    /// From here level results count.
    persistence::UnlockCondition unlockCondition;
    /// From here the map shows the icon, locked until `unlockCondition`.
    persistence::UnlockCondition iconUnlockCondition;
    /// The weekly events, in the order in which they are tried.
    std::vector<EventData> events;
    /// The event that starts the moment the feature unlocks.
    EventData eventDataOnUnlock;
};

/// The ad that gives a broken streak back.
class SEAdsConfig : public persistence::FirebaseAsset {
    ASSET(SEAdsConfig, FirebaseAsset, killSwitch, minStreakLevelToShowRestoreOption, dailyLimit,
          showForMilestoneLevel, adPlacement)

public:
    static Ref<SEAdsConfig> AdsData();

    /// True switches the offer off.
    bool killSwitch = false;
    /// The streak before the lost level must be at least this.
    std::uint32_t minStreakLevelToShowRestoreOption = 0;
    /// Restores a day; 0 is none.
    std::uint32_t dailyLimit = 0;
    /// False: no offer when the lost level would have reached a milestone.
    bool showForMilestoneLevel = false;
    std::string adPlacement;
};

}  // namespace corvane::streak
