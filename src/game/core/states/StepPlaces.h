#pragma once

#include <map>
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

/// The steps that features put in the places of one chain, as statics of their own files. The
/// content check fails on a step that no content places: it would never have its turn.
class PlacedSteps {
public:
    explicit PlacedSteps(const char* chain);
    PlacedSteps(const PlacedSteps&) = delete;
    ~PlacedSteps();

    void Add(const char* place, const void* step);
    void Remove(const void* step);
    /// The steps of one place, in the order in which they were added.
    std::vector<const void*> At(std::string_view place) const;

    const char* chain;

private:
    friend struct PlacedStepsRule;
    std::multimap<std::string, const void*, std::less<>> steps;
};

/// `PlacedSteps` of one kind of step.
template <class Step>
class StepsOf : public PlacedSteps {
public:
    using PlacedSteps::PlacedSteps;

    std::vector<const Step*> At(std::string_view place) const {
        std::vector<const Step*> found;
        for (const void* step : PlacedSteps::At(place))
            found.push_back(static_cast<const Step*>(step));
        return found;
    }
};

}  // namespace corvane::flow
