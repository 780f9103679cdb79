#include "game/flow/public/AutoPopupStep.h"

#include <map>

#include "engine/support/Boundary.h"

namespace corvane::flow {
namespace {

std::multimap<AutoPopup, const AutoPopupStep*>& Steps() {
    static std::multimap<AutoPopup, const AutoPopupStep*> steps;
    return steps;
}

}  // namespace

AutoPopupStep::AutoPopupStep(AutoPopup place, Run run) : place(place), run(run) {
    Steps().emplace(place, this);
}

AutoPopupStep::~AutoPopupStep() {
    std::erase_if(Steps(), [this](const auto& entry) { return entry.second == this; });
}

AutoPopupResult AutoPopupStep::RunFrom(AutoPopup first, AutoPopup last, WorldMapStateManager& map) {
    for (auto it = Steps().lower_bound(first); it != Steps().upper_bound(last); ++it) {
        auto result = AutoPopupResult::Pass;
        // One broken feature must not keep the map from ever settling.
        engine::Guard("an automatic popup", [&] { result = it->second->run(map); });
        if (result != AutoPopupResult::Pass) return result;
    }
    return AutoPopupResult::Pass;
}

}  // namespace corvane::flow
