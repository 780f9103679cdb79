#pragma once

namespace corvane::kitchen {

struct GameDataFields {
    /// Seconds for which a failed sub-goal, and whatever caused it, stays on show.
    static constexpr float kSubGoalFailedUIDuration = 5;
};

}  // namespace corvane::kitchen
