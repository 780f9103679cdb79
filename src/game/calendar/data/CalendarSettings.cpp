/*
 * Hands out the calendar's remote settings, checks them as content, and supplies each restaurant's
 * waves from configuration. The check pairs milestones with rewards by position, so both lists
 * must be equally long.
 */
#include "game/calendar/data/CalendarSettings.h"

#include <map>

#include "game/persistence/configdownloads/ConfigDataAsset.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::calendar {

REGISTER(KVRCommonData);

Ref<KVRCommonData> KVRCommonData::Get() {
    return persistence::DataController<KVRCommonData>::Data();
}

void KVRCommonData::Check(ContentReport& report) {
    report.Require(maxWave >= 2, "a calendar day needs a wave before its boss wave");
    report.Require(milestoneNumber.size() == milestoneWiseReward.size(),
                   "every milestone needs its reward");
    for (const std::string& reward : milestoneWiseReward) {
        report.Require(economy::IsKnownReward(reward),
                       "the milestone reward \"" + reward + "\" is no reward of the catalogue");
    }
    // None is a day with no reward of its own.
    report.Require(rewardForTheDay.empty() || economy::IsKnownReward(rewardForTheDay),
                   "the day's reward \"" + rewardForTheDay + "\" is no reward of the catalogue");
}

const KVRLevelData& LevelDataOf(unsigned world, unsigned restaurant) {
    // Lives as long as the program, and a std::map never moves its entries, so a reference
    // returned for one restaurant holds while others are added.
    static std::map<std::string, KVRLevelData> loaded;
    const std::string key =
        level::RestaurantKey(static_cast<int>(world), static_cast<int>(restaurant));
    const auto found = loaded.find(key);
    if (found != loaded.end()) return found->second;
    // Whatever the load gives is kept, an empty result too, so later calls for that restaurant
    // read no configuration.
    return loaded[key] = persistence::LoadConfigFromResources<KVRLevelData>("ConfigSOs/KVR/" + key);
}

}  // namespace corvane::calendar
