/*
 * Keeps the registered steps ordered by place and asks them one after another until one launches.
 * A hold remembers the turn it was taken in, so letting it go counts only until the steps are
 * asked again.
 */
#include "game/flow/public/PreGameStep.h"

#include <map>

#include "engine/scene/Frame.h"
#include "engine/support/Boundary.h"
#include "engine/support/Seams.h"
#include "game/core/Core.h"
#include "game/flow/startup/PreGameStateManager.h"

namespace corvane::flow {
namespace {

// As a function-local static, the map exists before the first step registers, whatever order the
// files' statics are built in.
std::multimap<PreGamePlace, bool (*)()>& Steps() {
    static std::multimap<PreGamePlace, bool (*)()> steps;
    return steps;
}

/// Counts the times the steps have been asked, so that a hold from an earlier time is known.
unsigned turns = 0;

}  // namespace

PreGameStep::PreGameStep(PreGamePlace place, bool (*tryLaunch)(), std::source_location where) {
    Steps().emplace(place, tryLaunch);
    engine::NoteSeam("PreGameStep", EnumName(place), where);
}

bool PreGameStep::TryLaunchAny() {
    ++turns;
    bool isLaunched = false;
    for (const auto& step : Steps()) {
        engine::Guard("a pre-game step", [&] { isLaunched = step.second(); });
        if (isLaunched) break;
    }
    return isLaunched;
}

PreGameHold PreGameStep::Hold() {
    PreGameHold hold;
    hold.turn = turns;
    return hold;
}

void PreGameHold::LetGo() const {
    engine::Frame::Post([turn = turn] {
        // Compared inside the posted call, not before posting, so a turn begun in between voids
        // the hold too.
        if (turn == turns) Fire<PreGameStepLetGo>();
    });
}

}  // namespace corvane::flow
