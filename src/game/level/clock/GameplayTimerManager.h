#pragma once

#include "game/core/Core.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"

namespace corvane::level {

/// Runs the level clock and, within it, the customers' clock, which can be held on its own.
class GameplayTimerManager : public SceneSingleton<GameplayTimerManager>, public IGameplayClock {
    COMPONENT(GameplayTimerManager, SceneSingleton<GameplayTimerManager>, levelScoreData)

public:
    void StartTimer(bool startCustomerSpawnTimer) override;
    void StopTimer() override;
    /// It is announced with the next tick.
    void StartCustomerSpawnTimer() override { levelScoreData->customerSpawnTimeRunning = true; }
    void StopCustomerSpawnTimer() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Ref<LevelScoreDataSO> levelScoreData;
    bool customerSpawnTimerRunning = false;  ///< on the last tick
};

}  // namespace corvane::level
