/*
 * Gives callers static functions for social app events, so they need no instance. The event names
 * are fixed in the implementation, except for ad revenue, whose name the caller supplies.
 */
#pragma once

#include <string>

namespace corvane::analytics {

/// The app events of the social network.
class FacebookAnalyticsWrapper {
public:
    static void TriggerFBFirstLaunchEvent();
    static void TriggerFBLevelCompleteEvent(unsigned level);
    static void TriggerFBRestaurantCompleteEvent(unsigned restaurantId);
    static void TriggerFBQuestCompleteEvent();
    static void TriggerFBRewardEvent(const std::string& placement);
    static void TriggerFBIAPEvent(const std::string& bundleId, float usdPrice);
    static void TriggerFBAdRevenueEvent(const std::string& eventName);
};

}  // namespace corvane::analytics
