#pragma once

#include "game/core/Core.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"

namespace corvane::level {

/// A main goal is the sum of some score categories.
struct LevelMainGoal {
    MainGoalType mainGoalType = MainGoalType::Coins;
    std::vector<Ref<ScoreCategory>> scoreCategoryList;
    FIELDS(mainGoalType, scoreCategoryList)
};

/// Keeps the main goal's score current, and fails the sub-goals on the first slip.
class LevelGoalManager : public SceneSingleton<LevelGoalManager>, public ILevelGoals {
    COMPONENT(LevelGoalManager, SceneSingleton<LevelGoalManager>, levelScoreData, mainGoals)

public:
    void ActivateMainGoal(MainGoalType type, int target);
    /// The timer's `amount` is its seconds. A second one of a type is ignored.
    void ActivateSubGoal(SubGoalType type, int amount = 0);
    void DeactivateAll();
    void UpdateGoalData();

    /// In the order of their activation.
    std::optional<LevelSubGoalResultData> TryGetFailedSubGoal() const override;
    std::optional<LevelSubGoalResultData> TryGetSubGoalResultData(SubGoalType type) const override;
    /// Whether the last slip was of this type. A time limit that passes is no slip.
    bool IsSubGoalTypeFailed(SubGoalType type) const { return lastFailed == type; }

    /// Lets every sub-goal succeed again.
    void ResetLevelScoreData();
    /// If the last slip was of this type, one customer fewer counts as gone.
    void UpdateTotalCustomersExited(SubGoalType type);

private:
    void OnEnable() override;
    void LateUpdate() override;
    LevelSubGoalResultData* Find(SubGoalType type);
    void Fail(LevelSubGoalResultData result);

    Ref<LevelScoreDataSO> levelScoreData;
    std::vector<LevelMainGoal> mainGoals;
    std::optional<LevelMainGoal> activeLevelMainGoal;
    std::vector<LevelSubGoalResultData> activeSubGoals;
    std::optional<SubGoalType> lastFailed;
    Ref<GameObject> lastTrashed;
    bool isCountingDown = false;
};

}  // namespace corvane::level
