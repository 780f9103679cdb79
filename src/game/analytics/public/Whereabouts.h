#pragma once

#include <source_location>

#include "game/analytics/public/Analytics.h"
#include "game/analytics/public/ZAVEventsManager.h"

namespace corvane::analytics {

/// A place in the campaign, in the forms that events give it.
struct Whereabouts {
    /// Where the player is playing, and the furthest place they have reached.
    static Whereabouts Current();
    static Whereabouts Highest();

    unsigned WorldId() const { return ToWorldId(world); }
    unsigned RestaurantId() const { return ToRestaurantId(world, restaurant); }
    std::string Id() const { return LevelId(world, restaurant, level); }
    /// These metrics, followed by "Restaurant" and "Level".
    std::vector<AnalyticsMetric> After(std::vector<AnalyticsMetric> metrics = {}) const;

    unsigned world = 1;
    unsigned restaurant = 1;
    unsigned level = 1;
};

/// While it lives, `Whereabouts::Current()` gives this place: for what a step tells of where the
/// player will see it, when that is not where the step is made (a day's gift, claimed as its last
/// wave is won, opens back on the map).
class ToldFrom {
public:
    explicit ToldFrom(Whereabouts place);
    ~ToldFrom();
    ToldFrom(const ToldFrom&) = delete;
    ToldFrom& operator=(const ToldFrom&) = delete;

private:
    const Whereabouts* before;
    Whereabouts place;
};

/// As a static in the feature that keeps the campaign's progress: where the player is playing,
/// and the furthest place they have reached. Without one, both are the first level.
struct WhereaboutsSource {
    WhereaboutsSource(Whereabouts (*current)(), Whereabouts (*highest)(),
                      std::source_location where = std::source_location::current());
};

}  // namespace corvane::analytics
