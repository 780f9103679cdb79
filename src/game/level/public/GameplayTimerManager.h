#pragma once

#include "game/core/Core.h"
#include "game/level/public/LevelScoreDataSO.h"

namespace corvane::level {

/// Runs the level clock and, within it, the customers' clock, which can be held on its own.
class GameplayTimerManager : public SceneSingleton<GameplayTimerManager> {
    COMPONENT(GameplayTimerManager, SceneSingleton<GameplayTimerManager>, levelScoreData)

public:
    void StartTimer(bool startCustomerSpawnTimer);
    void StopTimer();
    /// It is announced with the next tick.
    void StartCustomerSpawnTimer() { levelScoreData->customerSpawnTimeRunning = true; }
    void StopCustomerSpawnTimer();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Ref<LevelScoreDataSO> levelScoreData;
    bool customerSpawnTimerRunning = false;  ///< on the last tick
};

/// Stops the clocks, and with them everything else that moves in game time.
struct GameplayPauseSignal {};
struct GameplayStartSignal {};

}  // namespace corvane::level
