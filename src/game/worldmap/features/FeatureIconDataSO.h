#pragma once

#include "game/core/Core.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::worldmap {

struct IconData {
    FeatureType featureType = FeatureType::None;
    Template<> gameObject;
    FIELDS(featureType, gameObject)
};

/// The icon that each feature is celebrated with. `Common` stands in for one that has none.
class FeatureIconDataSO : public Asset {
    ASSET(FeatureIconDataSO, Asset, featureIconData)

public:
    Template<> GetIconGO(FeatureType feature) const {
        for (const FeatureType wanted : {feature, FeatureType::Common}) {
            const auto found = std::ranges::find(featureIconData, wanted, &IconData::featureType);
            if (found != featureIconData.end()) return found->gameObject;
        }
        return {};
    }

private:
    std::vector<IconData> featureIconData;
};

}  // namespace corvane::worldmap
