/*
 * Finds a tutorial step by id in the asset's list and fires its value, with the suffix joined on,
 * as a signal.
 */
#include "game/analytics/public/FTUEAnalyticsData.h"

#include "game/analytics/public/AnalyticsSignals.h"

namespace corvane::analytics {

REGISTER(FTUEAnalyticsData);

void FTUEAnalyticsData::Report(int id, const std::string& extraData,
                               const std::string& suffix) const {
    // The first entry wins if an id occurs twice.
    const auto step = std::ranges::find(data, id, &FTUEAnalyticsBaseData::id);
    if (step != data.end()) Fire(FTUEAnalyticsSignal{step->value + suffix, extraData});
}

}  // namespace corvane::analytics
