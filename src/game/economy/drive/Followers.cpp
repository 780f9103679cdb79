// The followers' milestones in the driver's walk of the map's chain of popups.

#include "game/core/drive/ChainClaim.h"

namespace corvane::drive {

namespace {

/// A won level crosses the first milestone of followers; the tablet counts them up and its rewards
/// popup opens over it.
const ChainClaim followerMilestone("SubscriberMilestone", {"play W1R1 11 upgraded", "autoplay"},
                                   "btnCollect");

}  // namespace

}  // namespace corvane::drive
