#include "game/analytics/public/AdRevenue.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/FacebookAnalyticsWrapper.h"
#include "game/core/Core.h"
#include "game/persistence/Record.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/EconomySettings.h"

namespace corvane::analytics {

namespace {

using namespace persistence;

struct PreviousAdRevenueData : SyncableData {
    float previousAdRevenue = 0;
    FIELDS_WITH_BASE(SyncableData, previousAdRevenue)
};

struct AdMilestoneTracked {
    float lastTrackedMilestone = 0;
    FIELDS(lastTrackedMilestone)
};

const SyncedRecord<PreviousAdRevenueData> revenueRecord{"previousAdRevenue"};
const Record<AdMilestoneTracked> facebookRecord{"lastAdEventTrackedForFacebook"};
const Record<AdMilestoneTracked> singularRecord{"lastAdEventTrackedForSingular"};

/// Marks the next milestone as tracked if the total has reached it, and spells it as "0_5".
std::optional<std::string> TakeMilestone(const std::vector<float>& milestones, float total,
                                         const Record<AdMilestoneTracked>& tracked) {
    for (const float milestone : milestones) {
        if (milestone <= tracked->lastTrackedMilestone || milestone > total) continue;
        tracked.Set({milestone});
        const std::string text = Replace(ToString(milestone), ".", "_");
        return Contains(text, "_") ? text : text + "_0";
    }
    return std::nullopt;
}

}  // namespace

void TrackPeriodicAdrevenueEvent(float currentAdRevenue) {
    const auto lists = DataController<AdRevenueMilestonesAnalyticsDataVariable>::Data();
    const float total = revenueRecord->previousAdRevenue += currentAdRevenue;
    revenueRecord.Save();
    if (const auto text =
            TakeMilestone(lists->facebookAdRevenueMilestones, total, facebookRecord)) {
        FacebookAnalyticsWrapper::TriggerFBAdRevenueEvent("ad_revenue_" + *text + "_usd");
    }
    if (const auto text =
            TakeMilestone(lists->singularAdRevenueMilestones, total, singularRecord)) {
        Fire(SingularEventsSignal{"ad_revenue_over_" + *text});
    }
}

}  // namespace corvane::analytics
