#pragma once

namespace corvane::flow {

/// What may come between the loading screen and the world map, in order.
enum class PreGamePlace { LoginReward, Narrative, FirstLevelTutorial, MapTutorial, CalendarIntro };

/// As a static in a feature's own file, fills one of those places. The function answers true when
/// it has started something that drives the flow on; when that pops, the steps run again.
struct PreGameStep {
    PreGameStep(PreGamePlace place, bool (*tryLaunch)());

    /// True if some step took over.
    static bool TryLaunchAny();
};

}  // namespace corvane::flow
