/*
 * Merges the places that content files give to a chain, and keeps the steps that code puts in
 * those places. The two sides meet only by chain and place name, so a content rule checks that
 * each registered step has a place. Each file's own check looks for empty names and for names or
 * orders that clash across the whole chain.
 */
#include "game/core/states/StepPlaces.h"

#include <algorithm>
#include <map>

namespace corvane::flow {
namespace {

std::vector<const PlacedSteps*>& AllPlacedSteps() {
    static std::vector<const PlacedSteps*> all;
    return all;
}

}  // namespace

// A named type outside the unnamed namespace, because `PlacedSteps` declares it a friend to let it
// read the private `steps`.
struct PlacedStepsRule {
    static void Check(ContentReport& report) {
        for (const PlacedSteps* chain : AllPlacedSteps()) {
            const auto places = StepPlaces::Of(chain->chain);
            for (const auto& [name, step] : chain->steps) {
                report.Require(
                    std::ranges::count(places, name, &StepPlace::name) != 0,
                    Format("the step '{0}' has no place in the chain '{1}'", name, chain->chain));
            }
        }
    }
};

namespace {

const ContentRule everyStepHasAPlace(&PlacedStepsRule::Check);

}  // namespace

REGISTER(StepPlaces);

// The list keeps this object's address, so the destructor must take it out again.
PlacedSteps::PlacedSteps(const char* chain) : chain(chain) { AllPlacedSteps().push_back(this); }

PlacedSteps::~PlacedSteps() { std::erase(AllPlacedSteps(), this); }

void PlacedSteps::Add(const char* place, const void* step) { steps.emplace(place, step); }

void PlacedSteps::Remove(const void* step) {
    // Matches on the pointer alone, so a step added under several places leaves all of them.
    std::erase_if(steps, [step](const auto& entry) { return entry.second == step; });
}

std::vector<const void*> PlacedSteps::At(std::string_view place) const {
    std::vector<const void*> found;
    // A multimap keeps equal keys in the order of insertion, which gives the steps of one place
    // their order.
    const auto [first, last] = steps.equal_range(place);
    for (auto it = first; it != last; ++it) found.push_back(it->second);
    return found;
}

std::vector<StepPlace> StepPlaces::Of(std::string_view chain) {
    // Content does not change while the game runs; each chain is merged once.
    static std::map<std::string, std::vector<StepPlace>, std::less<>> merged;
    if (const auto found = merged.find(chain); found != merged.end()) return found->second;
    std::vector<StepPlace> places;
    for (const auto& file : Resources::LoadAll<StepPlaces>()) {
        if (file->chain == chain)
            places.insert(places.end(), file->places.begin(), file->places.end());
    }
    // Stable, so places with equal `order` keep the sequence in which they were loaded.
    std::ranges::stable_sort(places, {}, &StepPlace::order);
    return merged.emplace(std::string(chain), std::move(places)).first->second;
}

void StepPlaces::Check(ContentReport& report) {
    // Clashes are counted over the merged chain, so they show up between files too: if two places
    // both have order 345, the count is 2 and the requirement fails for each.
    const auto all = Of(chain);
    for (const StepPlace& place : places) {
        report.Require(!place.name.empty(), "a place of '" + chain + "' needs a name");
        const auto sameName = std::ranges::count(all, place.name, &StepPlace::name);
        const auto sameOrder = std::ranges::count(all, place.order, &StepPlace::order);
        report.Require(sameName == 1,
                       Format("'{0}' has more than one place in '{1}'", place.name, chain));
        report.Require(sameOrder == 1, Format("'{0}' shares the order {1} of '{2}' with another "
                                              "place",
                                              place.name, place.order, chain));
    }
}

}  // namespace corvane::flow
