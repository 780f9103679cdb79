/*
 * Registers the settings types for lives, followers and ad revenue milestones.
 */
#include "game/persistence/remote/EconomySettings.h"

namespace corvane::persistence {

REGISTER(LifeSystemFirebaseData);
REGISTER(SubscriberDataVariables);
REGISTER(AdRevenueMilestonesAnalyticsDataVariable);

}  // namespace corvane::persistence
