/*
 * Turns each call into one entry in the social log, with its name and values built on the spot. No
 * state is kept, so the calls need no order, and a repeated call writes a repeated entry.
 */
#include "game/analytics/public/FacebookAnalyticsWrapper.h"

#include "game/analytics/public/Outlets.h"
#include "game/core/Core.h"

namespace corvane::analytics {

void FacebookAnalyticsWrapper::TriggerFBFirstLaunchEvent() { kSocialLog.Write("First_launch"); }

void FacebookAnalyticsWrapper::TriggerFBLevelCompleteEvent(unsigned level) {
    kSocialLog.Write(Format("Level_{0}_complete", level));
}

void FacebookAnalyticsWrapper::TriggerFBRestaurantCompleteEvent(unsigned restaurantId) {
    kSocialLog.Write(Format("Restaurant_complete_{0}", restaurantId));
}

void FacebookAnalyticsWrapper::TriggerFBQuestCompleteEvent() { kSocialLog.Write("Quest_complete"); }

void FacebookAnalyticsWrapper::TriggerFBRewardEvent(const std::string& placement) {
    kSocialLog.Write("RV_Complete", Json::Object({{"placement", placement}}));
}

void FacebookAnalyticsWrapper::TriggerFBIAPEvent(const std::string& bundleId, float usdPrice) {
    // Rounded once, so that the reported price and the zero test below use the same number.
    const double price = Round(usdPrice);
    Json values = Json::Object({{"bundleId", bundleId}, {"price", price}});
    // A price that rounds to 0 is still reported as the price, but leaves the sum out.
    if (price != 0) values["valueToSum"] = price;
    kSocialLog.Write("IAP_successful", std::move(values));
}

void FacebookAnalyticsWrapper::TriggerFBAdRevenueEvent(const std::string& eventName) {
    kSocialLog.Write(eventName);
}

}  // namespace corvane::analytics
