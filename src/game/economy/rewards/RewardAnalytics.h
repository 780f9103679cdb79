#pragma once

#include <string>

namespace corvane::economy {

/// Tells of a catalogue id that a popup credited: as the `RewardSource` of `source` tells it, or
/// else by `mode`, the claim's `CurrentReward::extraValues`.
void ReportGrant(const std::string& rewardId, const std::string& source, const std::string& mode);

}  // namespace corvane::economy
