#pragma once

#include "engine/Engine.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::debug {

/// One feature whose first-time sequences a jump marks as seen, and the handler that does it.
struct ContentUnlockData {
    worldmap::FeatureType featureType = worldmap::FeatureType::None;
    std::string configDataType;  ///< the name that the feature's `UnlockHandler` registered
    FIELDS(featureType, configDataType)
};

/// The unlock handlers that a jump to a restaurant runs, in order.
class ContentUnlockFTUEData : public Asset {
    ASSET(ContentUnlockFTUEData, Asset, contentUnlockData)

public:
    /// Runs the handler of each feature that the progress has unlocked. A name that no feature
    /// registered is logged and passed over.
    void Execute() const;
    void Check(ContentReport& report) override;

    std::vector<ContentUnlockData> contentUnlockData;
};

}  // namespace corvane::debug
