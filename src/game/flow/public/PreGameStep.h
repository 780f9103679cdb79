#pragma once

#include <source_location>

#include "engine/reflect/Enum.h"

namespace corvane::flow {

/// What may come between the loading screen and the world map, in order.
ENUM(PreGamePlace, LoginReward, Narrative, FirstLevelTutorial, MapTutorial, CalendarIntro);

/// A step's hold on the way to the map, taken in its turn. Should what it started not drive the
/// flow on after all (a grant that the disk refused, whose popup comes only once a retry has
/// written it), `LetGo` lets the way go on at the next frame, as that popup's closing would have.
/// Let go once the steps have run again (a cover came and went meanwhile), it does nothing.
class PreGameHold {
public:
    void LetGo() const;

private:
    friend struct PreGameStep;
    unsigned turn = 0;
};

/// As a static in a feature's own file, fills one of those places. The function answers true when
/// it has started something that drives the flow on; when that pops, the steps run again.
struct PreGameStep {
    PreGameStep(PreGamePlace place, bool (*tryLaunch)(),
                std::source_location where = std::source_location::current());

    /// True if some step took over.
    static bool TryLaunchAny();
    /// For the step whose turn it is: the hold that it takes if it answers true.
    static PreGameHold Hold();
};

}  // namespace corvane::flow
