/*
 * Answers where the player is by calling functions that a feature registers, unless a ToldFrom
 * object is alive and overrides the current place. The highest place has no such override.
 */
#include "game/analytics/public/Whereabouts.h"
#include "engine/support/Seams.h"

namespace corvane::analytics {

namespace {

Whereabouts FirstLevel() { return {}; }

// Set before any constructor of a static runs, so this default cannot overwrite a registered
// source.
Whereabouts (*current)() = FirstLevel;
Whereabouts (*highest)() = FirstLevel;
const Whereabouts* toldFrom = nullptr;

}  // namespace

WhereaboutsSource::WhereaboutsSource(Whereabouts (*currentOne)(), Whereabouts (*highestOne)(),
                                     std::source_location where) {
    current = currentOne;
    highest = highestOne;
    engine::NoteSeam("WhereaboutsSource", "", where);
}

Whereabouts Whereabouts::Current() { return toldFrom ? *toldFrom : current(); }

Whereabouts Whereabouts::Highest() { return highest(); }

// Points at the member, not the parameter, which dies with this call. Nested objects must end in
// reverse order, since each restores the one before it.
ToldFrom::ToldFrom(Whereabouts place) : before(toldFrom), place(place) { toldFrom = &this->place; }

ToldFrom::~ToldFrom() { toldFrom = before; }

std::vector<AnalyticsMetric> Whereabouts::After(std::vector<AnalyticsMetric> metrics) const {
    metrics.emplace_back("Restaurant", RestaurantId());
    metrics.emplace_back("Level", level);
    return metrics;
}

}  // namespace corvane::analytics
