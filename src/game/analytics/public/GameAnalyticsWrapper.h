/*
 * Offers static calls, grouped by the kind of event they write, and the enums that describe
 * currency flows and ads. Callers keep no object and may call in any order.
 */
#pragma once

#include <string>

#include "engine/reflect/Enum.h"
#include "engine/support/Json.h"

namespace corvane::analytics {

// The names of these values are sent as text, here and in the two enums below, so renaming one
// changes the reported data.
ENUM(GAResourceFlowType, Undefined, Source, Sink);
ENUM(GAAdAction, Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded);
ENUM(GAAdType, Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, AppOpen);

/// One call for each kind of event that the game-analytics service takes.
class GameAnalyticsWrapper {
public:
    static void TriggerGALevelStartEvent(unsigned world, unsigned restaurant, unsigned level);
    static void TriggerGALevelCompleteEvent(bool levelWon, unsigned world, unsigned restaurant,
                                            unsigned level);
    // Takes a finished restaurant id, while the two calls above build theirs from world and
    // restaurant.
    static void TriggerGAKVRLevelCompleteEvent(bool levelWon, unsigned restaurantId, int day,
                                               int wave);
    // The source is rewritten to camel case before it is sent.
    static void TriggerGAResourceEvent(GAResourceFlowType flowType, const std::string& currency,
                                       double amount, const std::string& source);
    static void TriggerGAAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                                 const std::string& adPlacement);
    /// "Restaurant_complete": the current level completes the restaurant.
    static void TriggerGADesignEvent();
    static void TriggerGADesignEvent(const std::string& eventName, engine::Json customFields);
    static void TriggerBusinessEvent(const std::string& currency, int cents,
                                     const std::string& iapType, const std::string& skuId,
                                     const std::string& location);
};

}  // namespace corvane::analytics
