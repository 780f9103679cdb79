#pragma once

#include "game/level/public/LevelTypes.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::clans {

ENUM(RangeFormatType, Index, Percentage, None);

/// Narrows where a superfan may come in one kind of level.
struct SuperFanKitchenConfig {
    std::string levelType;
    RangeFormatType rangeFormatType = RangeFormatType::None;
    int customerSpawnValue = 0;
    FIELDS(levelType, rangeFormatType, customerSpawnValue)
};

struct SuperFanConfigData {
    level::SuperfanType characterId = level::SuperfanType::None;
    std::string name;
    int affectedCustomersCount = 0;
    int minEntryIndex = 0;
    int maxEntryIndex = 0;
    FIELDS(characterId, name, affectedCustomersCount, minEntryIndex, maxEntryIndex)
};

/// When superfans come into a level, and how much they help.
class SuperFanLiveOps : public persistence::FirebaseAsset {
    ASSET(SuperFanLiveOps, FirebaseAsset, superfanKitchenConfigs, superFanConfigData,
          beatBoxerBenefitResumeTimeInSeconds)

public:
    /// These are null when there is no such entry.
    const SuperFanConfigData* ConfigOf(level::SuperfanType type) const;
    const SuperFanKitchenConfig* KitchenConfig(std::string_view levelType,
                                               RangeFormatType format) const;

    std::vector<SuperFanKitchenConfig> superfanKitchenConfigs;
    std::vector<SuperFanConfigData> superFanConfigData;
    float beatBoxerBenefitResumeTimeInSeconds = 0;
};

}  // namespace corvane::clans
