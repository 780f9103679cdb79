/*
 * Carries the standing of a level's main goal, as score against target, and of a sub-goal, as a
 * flag with handles to what is involved.
 */
#pragma once

#include "engine/scene/GameObject.h"
#include "game/core/level/LevelTypes.h"

namespace corvane::customers {
class CustomerContainer;
}

namespace corvane::level {

struct LevelMainGoalResultData {
    MainGoalType mainGoalType = MainGoalType::Coins;
    float target = 0;
    float score = 0;

    // Meeting the target exactly is enough: for a target of 50, a score of 50 counts.
    bool IsReached() const { return target <= score; }
};

/// How a sub-goal stands, and what failed it.
struct LevelSubGoalResultData {
    SubGoalType subGoalType = SubGoalType::DontLoseCustomer;
    bool isSuccess = true;
    engine::Ref<customers::CustomerContainer> customerContainer = {};
    engine::Ref<engine::GameObject> trashedObject = {};
    engine::Ref<engine::GameObject> burntObject = {};
};

}  // namespace corvane::level
