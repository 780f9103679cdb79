/*
 * Collects automatic popup steps under named places and runs those of one phase, place by place in
 * chain order, until one answers other than Pass. Steps join when constructed and leave when
 * destroyed.
 */
#include "game/core/flow/AutoPopupStep.h"

#include "engine/support/Boundary.h"
#include "game/flow/public/StepPlaces.h"

namespace corvane::flow {
namespace {

StepsOf<AutoPopupStep>& Steps() {
    // Built on first use, because steps can be static objects in other files and may be
    // constructed earlier.
    static StepsOf<AutoPopupStep> steps(AutoPopupStep::kChain);
    return steps;
}

}  // namespace

AutoPopupStep::AutoPopupStep(const char* place, Run run) : place(place), run(run) {
    Steps().Add(place, this);
}

AutoPopupStep::~AutoPopupStep() { Steps().Remove(this); }

AutoPopupResult AutoPopupStep::RunPhase(std::string_view phase, WorldMapStateManager& map) {
    for (const StepPlace& place : StepPlaces::Of(kChain)) {
        if (place.phase != phase) continue;
        for (const AutoPopupStep* step : Steps().At(place.name)) {
            // A step that throws leaves this at Pass, so the next one gets its turn.
            auto result = AutoPopupResult::Pass;
            // One broken feature must not keep the map from ever settling.
            engine::Guard("an automatic popup", [&] { result = step->run(map); });
            if (result != AutoPopupResult::Pass) return result;
        }
    }
    return AutoPopupResult::Pass;
}

}  // namespace corvane::flow
