#pragma once

#include <source_location>
#include <string_view>

#include "game/core/states/StateEvent.h"

namespace corvane::level {

/// As a static in a feature's own .cpp, takes a turn between a won level and its win screen:
///
///     const level::LevelWonStep step("Streak", [] {
///         return IsDue() && flow::Raise(level::kLevelWonStepsState, kShowStreak);
///     });
///
/// The places and their order are content: the feature lists its own in a `StepPlaces` file of
/// the chain `LevelWon`. A step that opens a state of its own answers true; once that state is
/// popped, the next place has its turn. After the last, the win screen opens.
/// The state in which the steps take their turns, and for which they raise.
inline const flow::State kLevelWonStepsState{"LevelWonSteps"};

struct LevelWonStep {
    using Run = bool (*)();
    static constexpr char kChain[] = "LevelWon";

    LevelWonStep(const char* place, Run run,
                 std::source_location where = std::source_location::current());
    LevelWonStep(const LevelWonStep&) = delete;
    ~LevelWonStep();

    /// Gives the places after the first `done` their turn until one answers true, and says how
    /// many places have then had theirs; all of them if none did.
    static int RunFrom(int done);

    const char* place;
    Run run;
};

}  // namespace corvane::level
