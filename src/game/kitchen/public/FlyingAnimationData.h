#pragma once

#include "engine/Engine.h"

namespace corvane::kitchen {

/// How long food is in the air.
class FlyingAnimationData : public Asset {
    ASSET(FlyingAnimationData, Asset, griddleToPlateFlyingTimeInSeconds,
          plateToCustomerFlyingTimeInSeconds)

public:
    float griddleToPlateFlyingTimeInSeconds = 0;
    float plateToCustomerFlyingTimeInSeconds = 0;
};

}  // namespace corvane::kitchen
