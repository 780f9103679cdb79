#pragma once

// One play of a merge level: its clock, and its rules (who was served, who failed, the tokens,
// won, lost or a revive offered).

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/events/merge/level/LevelSignals.h"
#include "game/events/merge/level/MergeLevel.h"

namespace corvane::merge {

class MergeCustomerManager;

/// The level's clock: whatever drains or counts down in a play advances by its step.
class GamePlayTimerManager : public Component {
    COMPONENT(GamePlayTimerManager, Component)

public:
    /// The clock of the play on screen, or null.
    static Ref<GamePlayTimerManager> Me() { return current; }

    float TimeSpent = 0;
    float TimeDiff = 0;
    bool IsRunning() const { return isRunning; }
    void StartTimer();
    void StopTimer();
    /// The clock of the play on screen, if any, stops while a popup stands over the level.
    static void StopCurrent();
    /// It runs again as the popup closes, unless the play has ended meanwhile.
    static void RestartCurrent();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Ref<GamePlayTimerManager> current;
    bool isRunning = false;
};

/// The level's rules. It answers the board for the whole play.
class KitchenManager : public Component, public IMergeLevel {
    COMPONENT(KitchenManager, Component, timer, Optional(customerManager))

public:
    void SendLevelCompleteSignal();
    void SendLevelFailSignal();
    void SendDontDestroyGamePlaySignal();
    /// Takes the HUD's texts for the served customers and the tokens.
    void SetHudTexts(Ref<Text> customerText, Ref<Text> tokenText);

    int CustomerFullyServedCount() const { return customerFullyServedCount; }
    int CustomerServeFailedCount() const { return customerServeFailedCount; }
    int MaxCustomerToServe() const { return maxCustomerToServe; }

    // What the board asks.
    float TimeDiff() const override;
    bool IsClockRunning() const override;
    void StopTimer() override;
    void StartTimer() override;
    int CurrentLevel() const override;
    GridSize GetGridSize() const override;
    DishGenerationSettings GetDishGenerationInfo() const override;
    DishDisappearSetting GetDishDisappearSettings() const override;
    DishGenerationProbability GetDishGenerationProbability() const override;
    std::vector<DishProbability> GetOrderDishAskProbability() const override;
    const LevelFtueInfo* GetLevelFtue() const override;
    const LevelFtueStep* GetFtueStep() const override;
    void IncreaseFtueStepForLevel() override;
    bool IsFtueRunning() const override;
    void SetFtueRunning(bool running) override;
    std::vector<Dish> GetOrderedDishes() const override;
    std::optional<ServeTarget> FindCustomerForDish(const Dish& dish) const override;
    bool ServeDish(int counter, const Dish& dish) override;
    int CustomerAt(int counter) const override;
    LevelState State() const override { return state; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartNextLevel();
    void OnFullyServed(const CustomerFullyServedSignal& signal);
    void TokenWalletUpdated(int token);
    void OnCustomerFailed();
    void CheckForLevelCompletion();
    void OnContinue();
    long long TokensWithMultiplier() const;
    void ApplyTokenMultiplier();
    void MarkWinDue();
    void ForgetWinDue();
    void OnLevelEnd();
    void UpdateHud();

    Ref<GamePlayTimerManager> timer;
    Ref<MergeCustomerManager> customerManager;
    Ref<Text> txtCustomerServeCount;
    Ref<Text> txtTokenCollected;
    int customerFullyServedCount = 0;
    int customerServeFailedCount = 0;
    /// Customers served, counted as they are served, before their tokens land.
    int customersServed = 0;
    int maxCustomerToServe = 0;
    bool isLevelCompleteDone = false;
    long long tokenEarned = 0;
    long long tokenForUi = 0;
    int levelNo = 0;
    LevelState state = LevelState::Loading;
    std::vector<RoutineHandle> tokenCounts;
    RoutineHandle winDelay;
};

}  // namespace corvane::merge
