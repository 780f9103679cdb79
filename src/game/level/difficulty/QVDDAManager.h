#pragma once

#include "game/core/Core.h"

namespace corvane::level {

/// Dynamic difficulty: repeated losses of a level make its customers more patient, and a win with
/// many full combos makes the next level's less so.
class QVDDAManager : public SceneSingleton<QVDDAManager> {
    COMPONENT(QVDDAManager, SceneSingleton<QVDDAManager>)

public:
    /// For a level that was lost to its end; one that is left midway does not count.
    void OnLevelLose();

private:
    void OnEnable() override;
    void OnLevelWin();

    int maxCombosAchieved = 0;
};

/// Counts a loss of `level` of the current restaurant to its end, and sets the patience that it
/// brings; also away from the level, which a loss left at its offer is counted at the next launch.
void CountLevelLoss(unsigned level, bool isPinchLevel);

}  // namespace corvane::level
