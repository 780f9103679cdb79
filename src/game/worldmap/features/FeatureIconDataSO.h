#pragma once

#include "game/core/Core.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::worldmap {

struct IconData {
    FeatureType featureType = FeatureType::None;
    Template<> gameObject;
    FIELDS(featureType, gameObject)
};

/// The icons that features are celebrated with when they open. Each feature lists its own in its
/// content, and the map knows all of them merged; `Common` stands in for one that has none:
///
///     {"$type": "FeatureIconDataSO", "featureIconData": [{"featureType": "PiggyBank",
///     "gameObject": "PiggyBankUnlockIcon"}]}
class FeatureIconDataSO : public Asset {
    ASSET(FeatureIconDataSO, Asset, featureIconData)

public:
    /// Empty when neither the feature nor `Common` has an icon.
    static Template<> GetIconGO(FeatureType feature);

    void Check(ContentReport& report) override;

private:
    std::vector<IconData> featureIconData;
};

}  // namespace corvane::worldmap
