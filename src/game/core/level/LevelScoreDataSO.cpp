/*
 * Keeps the running level's score entries and turns them into coins. Entries are found by category
 * in a list that no method here extends, so a category must be listed before it can hold a score.
 * Callers change a copy and hand it back, and a write that lands fires the update signal.
 */
#include "game/core/level/LevelScoreDataSO.h"

#include <algorithm>

#include "game/core/level/LevelSignals.h"
#include "game/core/level/Levels.h"

namespace corvane::level {

REGISTER(ScoreCategory);
REGISTER(LevelScoreDataSO);

void LevelScoreDataSO::Reset() {
    // Rebuilding an entry from its category alone zeroes the value and the served count, yet keeps
    // it listed.
    for (ScoreCategoryData& entry : scoreCategoryDataList) entry = {entry.scoreCategory};
    levelMainGoalResultData.reset();
    timePassed = customerSpawnTime = totalTime = timeLeft = streamTime = comboStreakTimeLeft = 0;
    totalCustomers = totalCustomersExited = 0;
    Fire<LevelScoreDataUpdatedSignal>();
}

std::optional<ScoreCategoryData> LevelScoreDataSO::TryGetValue(Ref<ScoreCategory> category) const {
    const auto found =
        std::ranges::find(scoreCategoryDataList, category, &ScoreCategoryData::scoreCategory);
    return found == scoreCategoryDataList.end() ? std::nullopt : std::optional(*found);
}

void LevelScoreDataSO::SetValue(Ref<ScoreCategory> category, const ScoreCategoryData& data) {
    const auto found =
        std::ranges::find(scoreCategoryDataList, category, &ScoreCategoryData::scoreCategory);
    // Data carrying another category would replace this entry's identity and make later lookups
    // miss it.
    if (found == scoreCategoryDataList.end() || data.scoreCategory != category) return;
    *found = data;
    Fire<LevelScoreDataUpdatedSignal>();
}

int LevelScoreDataSO::ValueOf(Ref<ScoreCategory> category) const {
    const auto entry = TryGetValue(category);
    return entry ? entry->value : 0;
}

int LevelScoreDataSO::GetScoreToCurrency(bool levelLose) const {
    int coins = 0;
    for (const ScoreCategoryData& entry : scoreCategoryDataList) {
        if (std::ranges::count(ignoredScoreCategoryList, entry.scoreCategory) == 0)
            coins += entry.value;
    }
    // Counted entries of 30 and 5 pay 70 on a won hard level, 35 on a lost one.
    return !levelLose && Levels().IsHardLevel() ? 2 * coins : coins;
}

}  // namespace corvane::level
