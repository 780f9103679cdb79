#pragma once

#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"

// Remote settings of the app around the game.

namespace corvane::persistence {

/// How connectivity is checked.
class InternetCheckDataVariables : public FirebaseAsset {
    ASSET(InternetCheckDataVariables, FirebaseAsset, internetCheckInterval, bufferTime, killSwitch,
          urlToCheckInternet, timeOut)

public:
    int internetCheckInterval = 15;
    float bufferTime = 30;
    bool killSwitch = false;  ///< true: no checks, no popup, and nothing waits for the network
    std::string urlToCheckInternet;
    int timeOut = 15;
};

/// The current version of the privacy policy.
class PrivacyPolicyDataVariables : public FirebaseAsset {
    ASSET(PrivacyPolicyDataVariables, FirebaseAsset, versionValue)

public:
    float versionValue = 0;
};

/// The players who may open the debug menu.
class DebugToolEnableDataVariable : public FirebaseAsset {
    ASSET(DebugToolEnableDataVariable, FirebaseAsset, playfabIds)

public:
    std::vector<std::string> playfabIds;
};

/// When the feedback button shows, and where it leads.
class FeedbackDataVariables : public FirebaseAsset {
    ASSET(FeedbackDataVariables, FirebaseAsset, killSwitch, feedbackButtonTriggerLvl,
          feedbackButtonHideLvl, feedbackButtonRestaurantId, feedbackLink)

public:
    bool IsUnlocked(std::int64_t level, std::int64_t restaurantId) const;

    bool killSwitch = false;  ///< true: never
    int feedbackButtonTriggerLvl = 1;
    int feedbackButtonHideLvl = 2;
    int feedbackButtonRestaurantId = 1;
    std::string feedbackLink;
};

struct RateUsLevelData {
    int world = 0;
    int restaurant = 0;
    int level = 0;
    FIELDS(world, restaurant, level)
};

/// The levels after which the game may ask for a rating.
class RateUsTriggerConditionData : public FirebaseAsset {
    ASSET(RateUsTriggerConditionData, FirebaseAsset, RateUsTriggerData)

public:
    struct Triggers {
        std::vector<RateUsLevelData> rateUsLevelData;
        FIELDS(rateUsLevelData)
    };

    Triggers RateUsTriggerData;
};

}  // namespace corvane::persistence
