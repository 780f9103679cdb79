/*
 * Reads the streak's remote settings, answers questions about the unlock point and event ids, and
 * checks the content. The data system relies on rules that Check requires, such as rising
 * milestones and unique event ids.
 */
#include "game/events/streak/StreakConfig.h"

#include <set>

#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::streak {

REGISTER(SERemoteConfig);
REGISTER(SEAdsConfig);

namespace {

/// The ladder draws a marker per level, so it is bounded by its final milestone.
constexpr std::uint32_t kMostLevels = 60;

// Each broken rule is reported on its own, and the check goes on to the next.
void CheckEvent(ContentReport& report, const EventData& event, bool isWeekly) {
    const std::string name = event.eventId.empty() ? "an event" : event.eventId;
    report.Require(!event.eventId.empty(), "every event needs an id");
    report.Require(event.duration > 0, Format("{0} must last some hours", name));
    if (isWeekly) report.Require(event.startDay <= 6, Format("{0}: startDay is 0 to 6", name));
    report.Require(!event.milestoneLevels.empty(), Format("{0} needs milestones", name));
    // Starting from 0 makes the first milestone at least 1. Levels 3, 5, 5 fail at the second 5,
    // because each must exceed the one before.
    std::uint32_t previous = 0;
    for (const MilestoneData& milestone : event.milestoneLevels) {
        report.Require(milestone.level > previous,
                       Format("{0}: milestones rise from 1, each above the one before", name));
        report.Require(
            milestone.level <= kMostLevels,
            Format("{0}: a milestone above {1} is too long a ladder", name, kMostLevels));
        report.Require(economy::IsKnownReward(milestone.rewardId),
                       Format("{0}: no reward {1}", name, milestone.rewardId));
        previous = milestone.level;
    }
}

}  // namespace

Ref<SERemoteConfig> SERemoteConfig::Me() {
    return persistence::DataController<SERemoteConfig>::Data();
}

bool SERemoteConfig::IsUnlockConditionReached() const {
    return level::IsConditionMet(unlockCondition);
}

int SERemoteConfig::ReachedUnlockConditionRestaurant() const {
    const persistence::Progress& progress = persistence::gameDataRecord->progress;
    const auto reached = std::pair<std::int64_t, std::int64_t>(progress.lastUnlockedWorld,
                                                               progress.lastUnlockedRestaurant);
    const auto wanted = std::pair(unlockCondition.world, unlockCondition.restaurant);
    // Pairs compare the world first. With the unlock point at world 2, restaurant 1, progress of
    // (1, 9) gives -1, (2, 1) gives 0 and (2, 3) gives 1.
    return reached < wanted ? -1 : reached == wanted ? 0 : 1;
}

const EventData* SERemoteConfig::FindEvent(const std::string& eventId) const {
    // The unlock event is tried first, so a weekly event with the same id would never be found.
    if (eventId == eventDataOnUnlock.eventId) return &eventDataOnUnlock;
    const auto found = std::ranges::find(events, eventId, &EventData::eventId);
    return found == events.end() ? nullptr : &*found;
}

void SERemoteConfig::Check(ContentReport& report) {
    report.Require(unlockCondition >= iconUnlockCondition,
                   "the icon shows before, or as, the streak unlocks");
    CheckEvent(report, eventDataOnUnlock, false);
    // Seeded with the unlock event's id, so a weekly event that repeats it is reported as well.
    std::set<std::string> ids{eventDataOnUnlock.eventId};
    for (const EventData& event : events) {
        CheckEvent(report, event, true);
        report.Require(ids.insert(event.eventId).second,
                       "two events share the id " + event.eventId);
    }
}

Ref<SEAdsConfig> SEAdsConfig::AdsData() { return persistence::DataController<SEAdsConfig>::Data(); }

}  // namespace corvane::streak
