#include "game/clans/public/SuperFanLiveOps.h"

#include <algorithm>

namespace corvane::clans {

REGISTER(SuperFanLiveOps);

const SuperFanConfigData* SuperFanLiveOps::ConfigOf(level::SuperfanType type) const {
    const auto found =
        std::ranges::find(superFanConfigData, type, &SuperFanConfigData::characterId);
    return found == superFanConfigData.end() ? nullptr : &*found;
}

const SuperFanKitchenConfig* SuperFanLiveOps::KitchenConfig(std::string_view levelType,
                                                            RangeFormatType format) const {
    const auto found =
        std::ranges::find(superfanKitchenConfigs, levelType, &SuperFanKitchenConfig::levelType);
    const bool fits = found != superfanKitchenConfigs.end() && found->rangeFormatType == format;
    return fits ? &*found : nullptr;
}

}  // namespace corvane::clans
