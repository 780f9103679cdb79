#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/Core.h"

namespace corvane::flow {

/// One place in a chain of steps that features fill: the world map's automatic popups, or what
/// follows a won level. `order` ranks it in its chain; `phase` names the part of the chain that
/// gives it its turn, where the chain has parts.
struct StepPlace {
    std::string name;
    std::string phase;
    int order = 0;
    FIELDS(name, phase, order)
};

/// The places that one content file adds to a chain. Every feature lists its own, and the chain
/// is all of them merged, by `order`:
///
///     {"$type": "StepPlaces", "chain": "PopupChain", "places": [{"name": "Tips", "phase":
///     "selection", "order": 345}]}
class StepPlaces : public Asset {
    ASSET(StepPlaces, Asset, chain, places)

public:
    /// The merged places of a chain, by order.
    static std::vector<StepPlace> Of(std::string_view chain);

    void Check(ContentReport& report) override;

    std::string chain;
    std::vector<StepPlace> places;
};

}  // namespace corvane::flow
