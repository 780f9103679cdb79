#pragma once

#include <optional>

#include "engine/Engine.h"
#include "game/core/level/GoalResults.h"
#include "game/core/level/ScoreCategory.h"

namespace corvane::level {

struct ScoreCategoryData {
    Ref<ScoreCategory> scoreCategory;
    int value = 0;
    int customerFullyServedCount = 0;  ///< only on the customers-served category
    FIELDS(scoreCategory)
};

/// The one shared record of the running level: clocks, counters, combo and score.
class LevelScoreDataSO : public Asset {
    ASSET(LevelScoreDataSO, Asset, scoreCategoryDataList, ignoredScoreCategoryList)

public:
    /// Clears everything but the running flags and the combo streak.
    void Reset();
    /// A copy of the category's entry; hand it back to `SetValue` to change it.
    std::optional<ScoreCategoryData> TryGetValue(Ref<ScoreCategory> category) const;
    void SetValue(Ref<ScoreCategory> category, const ScoreCategoryData& data);
    /// 0 for a category that the record does not list.
    int ValueOf(Ref<ScoreCategory> category) const;
    /// The coins that the level earns; a won hard level pays double.
    int GetScoreToCurrency(bool levelLose) const;

    bool timeRunning = false;
    bool customerSpawnTimeRunning = false;
    float timePassed = 0;         ///< the level clock: cooking, combos and the time limit
    float customerSpawnTime = 0;  ///< the customers' clock: arrivals and patience
    float totalTime = 0;
    float timeLeft = 0;
    float streamTime = 0;
    int totalCustomers = 0;
    int totalCustomersExited = 0;
    float comboStreakTimeLeft = 0;
    int comboStreak = 0;
    std::vector<ScoreCategoryData> scoreCategoryDataList;
    std::vector<Ref<ScoreCategory>> ignoredScoreCategoryList;  ///< these are not coins
    std::optional<LevelMainGoalResultData> levelMainGoalResultData;
};

}  // namespace corvane::level
