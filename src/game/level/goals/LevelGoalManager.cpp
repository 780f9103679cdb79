/*
 * Follows a level's main goal and sub-goals while it is played. Goals are activated first; after
 * that, signals recount the score or fail a sub-goal, and LateUpdate runs the clock. The main
 * goal's result and the times live in the shared levelScoreData, while the sub-goals' results stay
 * in activeSubGoals. Changes are announced by signals that carry no data, so listeners read the
 * results from here or from levelScoreData.
 */
#include "game/level/goals/LevelGoalManager.h"

#include <algorithm>

#include "game/core/customers/Customers.h"
#include "game/core/kitchen/Food.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/level/LevelSignals.h"

namespace corvane::level {

REGISTER(LevelGoalManager);

void LevelGoalManager::OnEnable() {
    using customers::SpecialCustomerExitSignalData;
    using kitchen::PreparationRuinedSignal;
    using kitchen::TrashingSignal;

    Subscribe<LevelScoreDataUpdatedSignal>(&LevelGoalManager::UpdateGoalData);
    // The countdown starts only if a Timer sub-goal is active by now, so goals must be activated
    // before this signal.
    Subscribe<GameplayTimerStartedSignal>([this] { isCountingDown = Find(SubGoalType::Timer); });
    // These handlers are subscribed whatever the level's goals are; Fail ignores a sub-goal that
    // is not active.
    Subscribe<SpecialCustomerExitSignalData>([this](const SpecialCustomerExitSignalData& signal) {
        Fail({.subGoalType = SubGoalType::DontLoseCustomer,
              .customerContainer = signal.customerContainer});
    });
    Subscribe<TrashingSignal>([this](const TrashingSignal& signal) {
        // The second notice of an item may come when a second chance has begun.
        if (std::exchange(lastTrashed, signal.gameObject) == signal.gameObject) return;
        Fail({.subGoalType = SubGoalType::DontTrash, .trashedObject = signal.gameObject});
    });
    Subscribe<PreparationRuinedSignal>([this](const PreparationRuinedSignal& signal) {
        Fail({.subGoalType = SubGoalType::DontBurn,
              .burntObject = kitchen::ObjectOf(signal.preparableEntity)});
    });
}

// A type without an entry in mainGoals changes nothing, so an earlier goal would stay active.
// Otherwise the score starts at 0 against the new target.
void LevelGoalManager::ActivateMainGoal(MainGoalType type, int target) {
    const auto goal = std::ranges::find(mainGoals, type, &LevelMainGoal::mainGoalType);
    if (goal == mainGoals.end()) return;
    activeLevelMainGoal = *goal;
    levelScoreData->levelMainGoalResultData = {type, static_cast<float>(target), 0};
}

// Each type is held once: a second call for it is ignored, and a timer keeps its first amount. A
// Timer of 90 sets both the total and the remaining time to 90.
void LevelGoalManager::ActivateSubGoal(SubGoalType type, int amount) {
    if (Find(type)) return;
    activeSubGoals.push_back({type});
    if (type == SubGoalType::Timer) {
        levelScoreData->totalTime = levelScoreData->timeLeft = static_cast<float>(amount);
    }
}

void LevelGoalManager::DeactivateAll() {
    activeSubGoals.clear();
    activeLevelMainGoal.reset();
    lastFailed.reset();
    // LateUpdate uses the Timer sub-goal without a null check while this is set, so it must be
    // cleared along with the list.
    isCountingDown = false;
}

void LevelGoalManager::UpdateGoalData() {
    if (!activeLevelMainGoal || !levelScoreData->levelMainGoalResultData) return;
    // Summed afresh on each update, so a repeated signal counts nothing twice. Categories worth 30
    // and 12 give 42.
    int score = 0;
    for (const auto& category : activeLevelMainGoal->scoreCategoryList) {
        score += levelScoreData->ValueOf(category);
    }
    levelScoreData->levelMainGoalResultData->score = static_cast<float>(score);
    // A dish that is in the air when the time runs out is still paid for.
    auto* timer = Find(SubGoalType::Timer);
    if (timer && levelScoreData->levelMainGoalResultData->IsReached()) timer->isSuccess = true;
    // Goes out after each recount, whether or not the target is reached.
    Fire<OnLevelGoalReachedSignal>();
}

void LevelGoalManager::LateUpdate() {
    if (!isCountingDown) return;
    // Clamped at zero: 90.4 seconds passed of 90 leave 0, not -0.4.
    levelScoreData->timeLeft =
        std::max(0.f, levelScoreData->totalTime - levelScoreData->timePassed);
    if (levelScoreData->timeLeft > 0) return;
    // Cleared before the signal, so the end of the timer is announced once.
    isCountingDown = false;
    Find(SubGoalType::Timer)->isSuccess =
        levelScoreData->levelMainGoalResultData.value().IsReached();
    Fire<GameplayTimerEndedSignal>();
}

// The pointer refers into activeSubGoals and is invalid once a goal is added or the list is
// cleared.
LevelSubGoalResultData* LevelGoalManager::Find(SubGoalType type) {
    const auto found =
        std::ranges::find(activeSubGoals, type, &LevelSubGoalResultData::subGoalType);
    return found == activeSubGoals.end() ? nullptr : &*found;
}

// Only the first failure counts; later ones neither replace the object or customer that caused it
// nor fire again. The result is stored before the signal, so listeners can read it. A timer that
// runs out does not pass through here, but has its own signal.
void LevelGoalManager::Fail(LevelSubGoalResultData result) {
    LevelSubGoalResultData* subGoal = Find(result.subGoalType);
    if (!subGoal || !subGoal->isSuccess) return;
    result.isSuccess = false;
    *subGoal = result;
    lastFailed = result.subGoalType;
    Fire<LevelSubGoalFailedSignal>();
}

// Gives a copy of the first failed sub-goal in order of activation.
std::optional<LevelSubGoalResultData> LevelGoalManager::TryGetFailedSubGoal() const {
    for (const auto& subGoal : activeSubGoals) {
        if (!subGoal.isSuccess) return subGoal;
    }
    return std::nullopt;
}

std::optional<LevelSubGoalResultData> LevelGoalManager::TryGetSubGoalResultData(
    SubGoalType type) const {
    for (const auto& subGoal : activeSubGoals) {
        if (subGoal.subGoalType == type) return subGoal;
    }
    return std::nullopt;
}

void LevelGoalManager::ResetLevelScoreData() {
    // Only the type survives, so the sub-goals stay active but lose the objects and customers
    // noted on failure.
    for (auto& subGoal : activeSubGoals) subGoal = {subGoal.subGoalType};
}

void LevelGoalManager::UpdateTotalCustomersExited(SubGoalType type) {
    if (!IsSubGoalTypeFailed(type)) return;
    int& exited = levelScoreData->totalCustomersExited;
    // Takes back one departed customer, so 5 become 4, and 0 stays 0.
    exited = Clamp(exited - 1, 0, levelScoreData->totalCustomers);
}

Ref<ILevelGoals> LevelGoals() { return LevelGoalManager::Instance(); }

}  // namespace corvane::level
