#include "game/flow/public/PreGameStep.h"

#include <map>

#include "engine/support/Boundary.h"

namespace corvane::flow {
namespace {

std::multimap<PreGamePlace, bool (*)()>& Steps() {
    static std::multimap<PreGamePlace, bool (*)()> steps;
    return steps;
}

}  // namespace

PreGameStep::PreGameStep(PreGamePlace place, bool (*tryLaunch)()) {
    Steps().emplace(place, tryLaunch);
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
