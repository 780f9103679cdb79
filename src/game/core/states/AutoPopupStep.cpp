/*
 * Keeps the popup steps by place and runs a phase by walking the content's places in order. Each
 * step takes its turn through the map, whose state then decides whether the result ends the pass.
 */
#include "game/core/states/AutoPopupStep.h"
#include "engine/support/Seams.h"

#include "game/core/states/StepPlaces.h"
#include "game/core/states/WorldMapStateManager.h"

namespace corvane::flow {
namespace {

StepsOf<AutoPopupStep>& Steps() {
    // Built on first use, so steps that are statics of other files can register in any
    // initialization order.
    static StepsOf<AutoPopupStep> steps(AutoPopupStep::kChain);
    return steps;
}

}  // namespace

AutoPopupStep::AutoPopupStep(const char* place, Run run, std::source_location where)
    : place(place), run(run) {
    Steps().Add(place, this);
    engine::NoteSeam("AutoPopupStep", place, where);
}

AutoPopupStep::~AutoPopupStep() { Steps().Remove(this); }

AutoPopupResult AutoPopupStep::RunPhase(std::string_view phase, WorldMapStateManager& map) {
    for (const StepPlace& place : StepPlaces::Of(kChain)) {
        if (place.phase != phase || map.HasLedNowhere(place.name)) continue;
        for (const AutoPopupStep* step : Steps().At(place.name)) {
            auto result = AutoPopupResult::Pass;
            map.TakeTurn(place.name, [&] { result = step->run(map); });
            if (result == AutoPopupResult::Pass) continue;
            // OnStage ends the pass even with the map uncovered, since it plays there. Shown or
            // Stop on an uncovered map is noted as leading nowhere, and the walk goes on.
            if (result == AutoPopupResult::OnStage || !map.IsUncovered()) return result;
            map.NoteLedNowhere(place.name);
        }
    }
    return AutoPopupResult::Pass;
}

}  // namespace corvane::flow
