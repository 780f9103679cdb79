#include "game/flow/public/AutoPopupStep.h"

#include <map>
#include <string>

#include "engine/support/Boundary.h"
#include "game/flow/public/StepPlaces.h"

namespace corvane::flow {
namespace {

std::multimap<std::string, const AutoPopupStep*, std::less<>>& Steps() {
    static std::multimap<std::string, const AutoPopupStep*, std::less<>> steps;
    return steps;
}

/// A step that no content places would never have its turn.
const ContentRule everyStepHasAPlace([](ContentReport& report) {
    const auto places = StepPlaces::Of(AutoPopupStep::kChain);
    for (const auto& [name, step] : Steps()) {
        const bool isPlaced = std::ranges::count(places, name, &StepPlace::name) != 0;
        report.Require(isPlaced, Format("the automatic popup '{0}' has no place in the chain '{1}'",
                                        name, AutoPopupStep::kChain));
    }
});

}  // namespace

AutoPopupStep::AutoPopupStep(const char* place, Run run) : place(place), run(run) {
    Steps().emplace(place, this);
}

AutoPopupStep::~AutoPopupStep() {
    std::erase_if(Steps(), [this](const auto& entry) { return entry.second == this; });
}

AutoPopupResult AutoPopupStep::RunPhase(std::string_view phase, WorldMapStateManager& map) {
    for (const StepPlace& place : StepPlaces::Of(kChain)) {
        if (place.phase != phase) continue;
        const auto [first, last] = Steps().equal_range(place.name);
        for (auto it = first; it != last; ++it) {
            auto result = AutoPopupResult::Pass;
            // One broken feature must not keep the map from ever settling.
            engine::Guard("an automatic popup", [&] { result = it->second->run(map); });
            if (result != AutoPopupResult::Pass) return result;
        }
    }
    return AutoPopupResult::Pass;
}

}  // namespace corvane::flow
