#pragma once

#include "platform/analytics/AnalyticsLog.h"

namespace corvane::analytics {

/// The services that the game reports to. A name that begins with '$' is not an event of the game
/// but a call such as setting the user id.
inline constexpr platform::AnalyticsLog kCloudLog("cloud");
inline constexpr platform::AnalyticsLog kFirebaseLog("firebase");
inline constexpr platform::AnalyticsLog kEventsLog("events");
inline constexpr platform::AnalyticsLog kGameAnalyticsLog("game-analytics");
inline constexpr platform::AnalyticsLog kSocialLog("social");
inline constexpr platform::AnalyticsLog kAttributionLog("attribution");

}  // namespace corvane::analytics
