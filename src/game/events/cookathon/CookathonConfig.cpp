/*
 * Serves the authored settings of the marathon: the whole asset, the entry of one weekday, and
 * whether the unlock condition is met. Callers come in through Me(), which falls back to an empty
 * default, so they read its fields without a null test; GetConfigForDay() can still return null.
 * Check() walks the same entries and reports days and milestones that break the rules of order,
 * range and uniqueness.
 */
#include "game/events/cookathon/CookathonConfig.h"

#include <set>

#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::cookathon {

REGISTER(CookathonRemoteConfig);

namespace {

constexpr char kTag[] = "Cookathon";
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

}  // namespace

const CookathonRemoteConfig& CookathonRemoteConfig::Me() {
    static const CookathonRemoteConfig none;
    const auto config = persistence::DataController<CookathonRemoteConfig>::Data();
    return config ? *config : none;
}

bool CookathonRemoteConfig::IsUnlockConditionReached() const {
    return level::IsConditionMet(unlockCondition);
}

const DayWiseCookathonMilestoneData* CookathonRemoteConfig::GetConfigForDay(int day) const {
    const auto found =
        std::ranges::find(dayWiseCookathonMilestoneData, day, &DayWiseCookathonMilestoneData::day);
    if (found != dayWiseCookathonMilestoneData.end()) return &*found;
    // The range test guards the table of seven names: day 6 logs as Saturday, day 7 as a question
    // mark.
    Log::Info(kTag, Format("[Cookathon] Config for day {0} not found",
                           day >= 0 && day < 7 ? kDayNames[day] : "?"));
    return nullptr;
}

void CookathonRemoteConfig::Check(ContentReport& report) {
    std::set<int> days;
    for (const DayWiseCookathonMilestoneData& entry : dayWiseCookathonMilestoneData) {
        const std::string name = Format("the marathon of day {0}", entry.day);
        report.Require(entry.day >= 0 && entry.day < 7, name + ": a day counts from 0 to 6");
        report.Require(days.insert(entry.day).second, name + " is there twice");
        report.Require(entry.eventTimeInSecs > 0, name + " must last some seconds");
        report.Require(!entry.milestonesData.empty(), name + " needs milestones");
        std::set<int> ids;
        // Starting from 0 makes the first milestone need a positive time. Times of 600, 1200 and
        // 1200 fail at the third, since equal times do not rise.
        int previous = 0;
        for (const CookathonMilestoneData& milestone : entry.milestonesData) {
            report.Require(
                ids.insert(milestone.milestoneId).second,
                Format("{0}: milestone {1} is there twice", name, milestone.milestoneId));
            report.Require(milestone.milestoneStreamTimeInSec > previous,
                           name + ": milestones rise in time");
            previous = milestone.milestoneStreamTimeInSec;
            report.Require(economy::IsKnownReward(milestone.milestoneRewardId),
                           Format("{0}: no reward {1}", name, milestone.milestoneRewardId));
        }
        // With the last milestone at 1200, a total of 1000 is reported and 1200 passes.
        report.Require(entry.eventTotalMilestoneTimeInSecs >= previous,
                       name + ": the bar must reach the last milestone");
    }
}

}  // namespace corvane::cookathon
