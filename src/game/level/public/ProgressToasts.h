#pragma once

// The pre-level screen's row of progress toasts: a small card for each running event, in the order
// in which the events unlock.

#include <functional>
#include <vector>

#include "game/core/Core.h"
#include "game/persistence/records/UnlockCondition.h"

namespace corvane::level {

/// Fired as the pre-level screen opens: each event whose toast would show now adds it.
struct ProgressToastQuery {
    struct Toast {
        persistence::UnlockCondition unlockCondition;  ///< its event's: the earlier, the higher
        /// Builds the card under the row; null when it cannot after all.
        std::function<Ref<GameObject>(Ref<Transform> parent)> build;
    };
    std::vector<Toast> toasts;
};

}  // namespace corvane::level
