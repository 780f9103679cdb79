#pragma once

#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"

// Remote settings of lives, followers and ad revenue.

namespace corvane::persistence {

/// The switch and limits of a side feature.
struct OptionalFeature {
    bool isActive = false;
    std::uint32_t cooldownInMinutes = 60;
    std::uint32_t maxCount = 1;
    FIELDS(isActive, cooldownInMinutes, maxCount)
};

/// How many lives there are, and how they come back.
class LifeSystemFirebaseData : public FirebaseAsset {
    ASSET(LifeSystemFirebaseData, FirebaseAsset, maxLives, lifeRegenerateMinutes, livesRefillCost,
          lifeRequest, lifeViaAds)

public:
    std::uint32_t maxLives = 0;
    std::uint32_t lifeRegenerateMinutes = 0;
    std::uint32_t livesRefillCost = 0;
    OptionalFeature lifeRequest;
    OptionalFeature lifeViaAds;
};

/// The switch of the followers feature.
class SubscriberDataVariables : public FirebaseAsset {
    ASSET(SubscriberDataVariables, FirebaseAsset, subscriberKillSwitch)

public:
    bool subscriberKillSwitch = false;  ///< despite its name, true switches the feature on
};

/// The ad-revenue thresholds at which analytics reports.
class AdRevenueMilestonesAnalyticsDataVariable : public FirebaseAsset {
    ASSET(AdRevenueMilestonesAnalyticsDataVariable, FirebaseAsset, facebookAdRevenueMilestones,
          singularAdRevenueMilestones)

public:
    std::vector<float> facebookAdRevenueMilestones;
    std::vector<float> singularAdRevenueMilestones;
};

}  // namespace corvane::persistence
