#include "game/flow/public/PreGameStep.h"

#include <map>

#include "engine/support/Boundary.h"
#include "engine/support/Seams.h"

namespace corvane::flow {
namespace {

std::multimap<PreGamePlace, bool (*)()>& Steps() {
    static std::multimap<PreGamePlace, bool (*)()> steps;
    return steps;
}

}  // namespace

PreGameStep::PreGameStep(PreGamePlace place, bool (*tryLaunch)(), std::source_location where) {
    Steps().emplace(place, tryLaunch);
    engine::NoteSeam("PreGameStep", EnumName(place), where);
}

bool PreGameStep::TryLaunchAny() {
    bool isLaunched = false;
    for (const auto& step : Steps()) {
        engine::Guard("a pre-game step", [&] { isLaunched = step.second(); });
        if (isLaunched) break;
    }
    return isLaunched;
}

}  // namespace corvane::flow
