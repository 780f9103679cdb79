#pragma once

#include "game/core/Core.h"

namespace corvane::analytics {

/// The tutorial step that belongs to a level number or a narrative id.
struct FTUEAnalyticsBaseData {
    int id = 0;
    std::string value;
    FIELDS(id, value)
};

/// The steps that one screen reports; each screen has an asset of its own.
class FTUEAnalyticsData : public Asset {
    ASSET(FTUEAnalyticsData, Asset, data)

public:
    /// Reports the step of this id, if there is one.
    void Report(int id, const std::string& extraData = {}, const std::string& suffix = {}) const;

    std::vector<FTUEAnalyticsBaseData> data;
};

}  // namespace corvane::analytics
