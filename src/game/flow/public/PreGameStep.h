#pragma once

#include <source_location>

#include "engine/reflect/Enum.h"

namespace corvane::flow {

/// What may come between the loading screen and the world map, in order.
ENUM(PreGamePlace, LoginReward, Narrative, FirstLevelTutorial, MapTutorial, CalendarIntro);

/// As a static in a feature's own file, fills one of those places. The function answers true when
/// it has started something that drives the flow on; when that pops, the steps run again.
struct PreGameStep {
    PreGameStep(PreGamePlace place, bool (*tryLaunch)(),
                std::source_location where = std::source_location::current());

    /// True if some step took over.
    static bool TryLaunchAny();
};

}  // namespace corvane::flow
