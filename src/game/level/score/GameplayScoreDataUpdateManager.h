/*
 * Declares the component that listens to a level's signals while enabled and keeps its score
 * entries up to date. The categories are references set on the component, and they choose which
 * entry a signal changes.
 */
#pragma once

#include "game/core/level/LevelScoreDataSO.h"

namespace corvane::level {

/// Books what happens in a level on the score record.
class GameplayScoreDataUpdateManager : public Component {
    COMPONENT(GameplayScoreDataUpdateManager, Component, levelScoreData, dishScoreCategory,
              dishTrashed, dishBurnt, customersFailed, customersServed, combo3xCount, combo4xCount,
              combo5xCount, subscriberGained)

    void OnEnable() override;
    // The amount may be negative, which is how a combo leaves its lower step.
    void Add(Ref<ScoreCategory> category, int amount, int fullyServed = 0);
    void OnTrashed(Ref<GameObject> item);
    void OnComboAchieved(int step);

    Ref<LevelScoreDataSO> levelScoreData;
    Ref<ScoreCategory> dishScoreCategory;
    Ref<ScoreCategory> dishTrashed;
    Ref<ScoreCategory> dishBurnt;
    Ref<ScoreCategory> customersFailed;
    Ref<ScoreCategory> customersServed;  ///< its value counts payments, not customers
    Ref<ScoreCategory> combo3xCount;
    Ref<ScoreCategory> combo4xCount;
    Ref<ScoreCategory> combo5xCount;
    Ref<ScoreCategory> subscriberGained;
    // The item announced last, compared by identity; it catches only a repeat that follows
    // directly.
    Ref<GameObject> lastTrashed;
};

}  // namespace corvane::level
