#include "game/clans/public/SuperFanLiveOps.h"

#include <algorithm>

#include "engine/support/Strings.h"

namespace corvane::clans {

REGISTER(SuperFanLiveOps);

const SuperFanConfigData* SuperFanLiveOps::ConfigOf(level::SuperfanType type) const {
    const auto found =
        std::ranges::find(superFanConfigData, type, &SuperFanConfigData::characterId);
    return found == superFanConfigData.end() ? nullptr : &*found;
}

const SuperFanConfigData* SuperFanLiveOps::GetSuperFanConfigData(
    std::string_view characterName) const {
    const std::string wanted = engine::ToLower(std::string(characterName));
    const auto found = std::ranges::find_if(
        superFanConfigData, [&](const auto& row) { return engine::ToLower(row.name) == wanted; });
    return found == superFanConfigData.end() ? nullptr : &*found;
}

const SuperFanKitchenConfig* SuperFanLiveOps::KitchenConfig(std::string_view levelType,
                                                            RangeFormatType format) const {
    const auto found =
        std::ranges::find(superfanKitchenConfigs, levelType, &SuperFanKitchenConfig::levelType);
    const bool fits = found != superfanKitchenConfigs.end() && found->rangeFormatType == format;
    return fits ? &*found : nullptr;
}

int SuperFanLiveOps::GiftingWeightTotal() const {
    int total = 0;
    for (const auto& entry : superfanGiftingConfigs) {
        if (entry.Active) total += std::max(entry.ProbabilityPercentage, 0);
    }
    return total;
}

int SuperFanLiveOps::GiftedCharacter(int roll) const {
    int runningTotal = 0;
    for (const auto& entry : superfanGiftingConfigs) {
        if (!entry.Active) continue;
        runningTotal += std::max(entry.ProbabilityPercentage, 0);
        if (runningTotal > roll) return entry.CharacterId;
    }
    return defaultSuperfanId;
}

}  // namespace corvane::clans
