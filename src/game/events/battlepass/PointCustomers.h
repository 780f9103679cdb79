#pragma once

// Some customers of an ordinary level carry a battle pass point: served in full, they add it to
// the level's count, which a won level hands to the event.

#include <set>

#include "engine/support/Random.h"

namespace corvane::battlepass {

/// Picks which arrivals carry a point: one new pick per arrival, from 1 to `customers` − 2, until
/// `wanted` are picked or none is left to pick.
class PointPicker {
public:
    PointPicker(int wanted, int customers, std::uint64_t seed);
    /// Counts an arrival; true if it carries a point.
    bool Arrive();
    const std::set<int>& Picked() const { return picked; }

private:
    int wanted = 0;
    int customers = 0;
    int arrivals = 0;
    engine::RandomStream random;
    std::set<int> picked;
};

/// The points that marked customers earned in the level being played.
int PointsThisLevel();
/// The points that the last won level gave the event.
int LastCreditedPoints();
/// Adds this level's points to the event: called once a level is won.
void CreditLevelPoints();

}  // namespace corvane::battlepass
