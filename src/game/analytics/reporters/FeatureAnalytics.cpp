#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/FacebookAnalyticsWrapper.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/persistence/records/GameData.h"

namespace corvane::analytics {

using persistence::gameDataRecord;

/// Reports a restaurant that is finished.
class RestaurantAnalytics : public Component {
    COMPONENT(RestaurantAnalytics, Component)

    void OnEnable() override { Subscribe(&RestaurantAnalytics::OnCompleteRestaurant); }

    void OnCompleteRestaurant(const RestaurantCompleteAnalyticsData& data) {
        const Whereabouts here = Whereabouts::Current();
        const auto& counters = gameDataRecord->analyticsData;
        SendFirebaseEvent("Restaurant_Complete", {{"IsInfinite", ToString(data.isInfinite)}},
                          here.After());
        SendCloudEvent("rest_complete", {Format("rest_{0}{1}", here.world, here.restaurant)},
                       {counters.installDaysCount, counters.totalPlayedDaysCount});
    }
};
REGISTER(RestaurantAnalytics);

/// Reports each upgrade that is ordered or rushed.
class UpgradeAnalytics : public Component {
    COMPONENT(UpgradeAnalytics, Component)

    void OnEnable() override { Subscribe(&UpgradeAnalytics::OnCompleteUpgrade); }

    void OnCompleteUpgrade(const UpgradeAnalyticsData& data) {
        SendFirebaseEvent("BuyUpgrade",
                          {{"UpgradeType", data.upgradeType}, {"UpgradeName", data.upgradeName}},
                          Whereabouts::Current().After({{"UpgradeLevel", data.upgradeLevel}}));
    }
};
REGISTER(UpgradeAnalytics);

}  // namespace corvane::analytics
