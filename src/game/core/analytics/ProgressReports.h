#pragma once

// What the progress that the lower floors keep fires on the bus to be reported.

namespace corvane::analytics {

/// A win has unlocked the next restaurant.
struct RestaurantCompleteAnalyticsData {
    bool isInfinite = false;
};

}  // namespace corvane::analytics
