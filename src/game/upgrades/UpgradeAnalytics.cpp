/*
 * Builds the analytics for upgrades: a user property with the levels of the open restaurants, an
 * event for a single upgrade step, and a Firebase event sent when an upgrade arrives and the
 * current restaurant counts as done. The property and the component read their state from the
 * upgrade manager, while TrackUpgradeEvent works from the item and level it is given.
 */
#include "game/upgrades/UpgradeAnalytics.h"

#include "game/analytics/public/UserProperty.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/core/upgrades/Upgrades.h"
#include "game/upgrades/UpgradeSystemManager.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::upgrades {

namespace {

const analytics::UserProperty upgradeCount("HR_UpgradeCount", [] {
    return UpgradeSystemManager::Me().GetUpgradeStringForAnalytics();
});

}  // namespace

// `fromLevel` has to be a valid index into `item.details`, since `at` throws otherwise.
void TrackUpgradeEvent(const UpgradeItem& item, int fromLevel,
                       const analytics::EventProperties& extras) {
    const auto here = analytics::Whereabouts::Current();
    // The kind prefixes both the event name and its keys: an appliance sends "appliance_upgrade"
    // with "appliance_id" and "appliance_level".
    const std::string kind =
        item.upgradeItemType == UpgradeItemType::Appliance ? "appliance" : "ingredient";
    analytics::EventProperties properties{
        {"level_id", here.Id()},
        {"restaurant_id", here.restaurant},
        {kind + "_id", item.id},
        {kind + "_level", fromLevel},
        {kind + "_completionRate", item.details.at(fromLevel).deliveryTime}};
    // The caller's extras follow the fixed properties, in their own order.
    properties.insert(properties.end(), extras.begin(), extras.end());
    analytics::ZAVEventsManager::TrackEvent(kind + "_upgrade", properties);
}

/// Reports a restaurant that is fully upgraded.
class RestaurantUpgradeAnalytics : public Component {
    COMPONENT(RestaurantUpgradeAnalytics, Component)

    void OnEnable() override {
        Subscribe<UpgradeCompletedSignalData>(&RestaurantUpgradeAnalytics::OnUpgradeArrived);
    }

    void OnUpgradeArrived() {
        if (!AreAllUpgradesDone()) return;
        analytics::SendFirebaseEvent("Restaurant_Upgraded", {},
                                     analytics::Whereabouts::Current().After());
    }
};
REGISTER(RestaurantUpgradeAnalytics);

}  // namespace corvane::upgrades
