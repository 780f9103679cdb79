#pragma once

#include <string>

namespace corvane::economy {

/// Reports the grant of a catalogue id by a popup; `mode` is `CurrentReward::extraValues`.
void ReportGrant(const std::string& rewardId, const std::string& mode);

}  // namespace corvane::economy
