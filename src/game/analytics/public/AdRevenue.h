#pragma once

namespace corvane::analytics {

/// Adds what an ad has earned, in dollars, to the player's total, and tells the social network and
/// the attribution service of at most one milestone each that the total has passed.
void TrackPeriodicAdrevenueEvent(float currentAdRevenue);

}  // namespace corvane::analytics
