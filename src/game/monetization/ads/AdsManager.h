#pragma once

#include "game/core/Core.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/Offerwall.h"

namespace corvane::monetization {

/// Owns the ad networks, starts them, and reports what their ads earn.
class AdsManager : public Singleton<AdsManager> {
public:
    AdsManager();

    /// Once per run, when the player's age and consent are known.
    void Init();

    platform::AdNetwork mediation;
    /// Bids against the mediation, and is started even on a device with little memory.
    platform::AdNetwork secondNetwork;
    platform::Offerwall offerwall;

private:
    bool hasStarted = false;
};

}  // namespace corvane::monetization
