/*
 * Advances the level's time and the customers' time in the shared score data, and announces when
 * each starts or stops. The pause and start signals drive both clocks along with the global time
 * scale. Customer time grows only while the level clock runs too.
 */
#include "game/level/clock/GameplayTimerManager.h"

#include "game/core/level/LevelSignals.h"

namespace corvane::level {

REGISTER(GameplayTimerManager);

void GameplayTimerManager::OnEnable() {
    Subscribe<GameplayPauseSignal>([this] {
        StopTimer();
        Clock::SetTimeScale(0);
    });
    Subscribe<GameplayStartSignal>([this] {
        StartTimer(true);
        Clock::SetTimeScale(1);
    });
}

void GameplayTimerManager::OnDisable() {
    levelScoreData->timeRunning = levelScoreData->customerSpawnTimeRunning = false;
}

void GameplayTimerManager::StartTimer(bool startCustomerSpawnTimer) {
    // This flag is set even if the level clock is already running; only the signal below is
    // limited to a real start.
    levelScoreData->customerSpawnTimeRunning = startCustomerSpawnTimer;
    if (!std::exchange(levelScoreData->timeRunning, true)) Fire<GameplayTimerStartedSignal>();
}

void GameplayTimerManager::StopTimer() {
    StopCustomerSpawnTimer();
    if (std::exchange(levelScoreData->timeRunning, false)) Fire<GameplayTimerStoppedSignal>();
}

void GameplayTimerManager::StopCustomerSpawnTimer() {
    // Clearing the last tick's flag as well lets Update announce the next start, even if it
    // follows before another tick.
    levelScoreData->customerSpawnTimeRunning = customerSpawnTimerRunning = false;
    Fire<CustomerSpawnTimeStoppedSignal>();
}

void GameplayTimerManager::Update() {
    if (!levelScoreData->timeRunning) return;
    levelScoreData->timePassed += Clock::DeltaTime();
    const bool isSpawning = levelScoreData->customerSpawnTimeRunning;
    const bool wasSpawning = std::exchange(customerSpawnTimerRunning, isSpawning);
    if (!isSpawning) return;
    if (!wasSpawning) Fire<CustomerSpawnTimeStartedSignal>();
    levelScoreData->customerSpawnTime += Clock::DeltaTime();
}

Ref<IGameplayClock> GameplayClock() { return GameplayTimerManager::Instance(); }

}  // namespace corvane::level
