#pragma once

#include "game/level/score/LevelScoreDataSO.h"

namespace corvane::analytics {

/// The running level's score as reports read it: a bucket that is missing counts as 0.
struct LevelScore {
    int operator[](std::string_view category) const {
        return record->ValueOf(Resources::Load<level::ScoreCategory>(category));
    }
    int CustomersFullyServed() const {
        const auto served = Resources::Load<level::ScoreCategory>("CustomersServed");
        return record->TryGetValue(served)
            .value_or(level::ScoreCategoryData())
            .customerFullyServedCount;
    }
    level::LevelMainGoalResultData MainGoal() const {
        return record->levelMainGoalResultData.value_or(level::LevelMainGoalResultData());
    }

    Ref<level::LevelScoreDataSO> record = Resources::Only<level::LevelScoreDataSO>();
};

}  // namespace corvane::analytics
