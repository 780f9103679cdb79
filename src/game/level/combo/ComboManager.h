#pragma once

#include "game/core/Core.h"
#include "game/core/level/LevelScoreDataSO.h"

namespace corvane::level {

struct ComboStreakData {
    int streak = 0;
    int coins = 0;
    FIELDS(streak, coins)
};

/// Dishes served in quick succession build a streak, whose steps pay coins.
class ComboManager : public SceneSingleton<ComboManager> {
    COMPONENT(ComboManager, SceneSingleton<ComboManager>, streakTime, maxComboStreak,
              levelScoreData, comboScoreCategory, comboStreakDataList)

public:
    /// Seconds of the level clock for which a streak outlives a serve.
    float StreakTime() const { return streakTime; }
    int MaxComboStreak() const { return maxComboStreak; }
    std::optional<ComboStreakData> TryGetComboStreakData(int streak) const;
    void Reset();

private:
    void OnEnable() override;
    void Update() override;
    void OnServed();

    float streakTime = 0;
    int maxComboStreak = 0;
    Ref<LevelScoreDataSO> levelScoreData;
    Ref<ScoreCategory> comboScoreCategory;
    std::vector<ComboStreakData> comboStreakDataList;
    float timePassedLog = 0;
};

}  // namespace corvane::level
