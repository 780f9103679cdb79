/*
 * Fills the energy rules from the settings, mends the stored regeneration time and resumes from
 * there; later requests ask for the maximum in those rules.
 */
#include "game/economy/public/EnergySystem.h"

#include <algorithm>

#include "game/core/Core.h"
#include "game/core/time/ServerTime.h"

namespace corvane::economy {

// Missing data is replaced by a fresh EnergyData. With a stored time of 500 and a clock at 300,
// 300 is kept.
void EnergySystem::Init(Shared<EnergyData> data, const EnergySettings& settings) {
    energyData = data ? data : MakeShared<EnergyData>();
    liveOpsData = settings;
    rules = {.regenerateSeconds = settings.regenerateTimeInSec,
             .request = settings.requestInfo,
             .ads = settings.adsInfo,
             .timerTag = "energyTimer"};
    // A clock that went back restarts the interval.
    energyData->lastRegenerateTime =
        std::min(energyData->lastRegenerateTime, ServerTime::EpochSeconds());
    Resume();
}

void EnergySystem::SendRequest(const std::string& requesterId) {
    Fire(RequestEnergySignal{"", rules.request.max, requesterId});
}

}  // namespace corvane::economy
