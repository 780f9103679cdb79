/*
 * Counts dishes served in a row, pays the coins set for a step, and drops the streak when its time
 * runs out. Each serve refills the time left and Update drains it by the level clock, so a paused
 * level costs the player nothing.
 */
#include "game/level/combo/ComboManager.h"

#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/LevelSignals.h"

namespace corvane::level {

REGISTER(ComboManager);

namespace {

constexpr float kSecondsAtTheTop = 0.3f;

}  // namespace

void ComboManager::OnEnable() {
    Subscribe<kitchen::SuccessfulFoodItemServeResultData>(&ComboManager::OnServed);
}

std::optional<ComboStreakData> ComboManager::TryGetComboStreakData(int streak) const {
    for (const ComboStreakData& data : comboStreakDataList) {
        if (data.streak == streak) return data;
    }
    return std::nullopt;
}

void ComboManager::Reset() {
    levelScoreData->comboStreak = 0;
    levelScoreData->comboStreakTimeLeft = streakTime;
    Fire<ComboResetSignal>();
}

void ComboManager::OnServed() {
    // With a maximum of 5 the steps run 1 to 5, and a further serve gives 6 % 6 = 0.
    const int step = (levelScoreData->comboStreak + 1) % (maxComboStreak + 1);
    levelScoreData->comboStreak = step;
    levelScoreData->comboStreakTimeLeft = streakTime;
    Fire(ComboAchievedSignal{step});
    if (const auto data = TryGetComboStreakData(step)) {
        Fire(kitchen::CustomerPaymentData{comboScoreCategory, data->coins});
        if (comboScoreCategory->Name() == "ComboCoins") Fire(kitchen::ComboServedSignal{step});
    }
    // The full streak stays visible for a moment. The check is made after the delay, since another
    // serve may have moved the streak on by then.
    After(kSecondsAtTheTop, {this, [this] {
                                 if (levelScoreData->comboStreak == maxComboStreak) Reset();
                             }});
}

void ComboManager::Update() {
    const float now = levelScoreData->timePassed;
    // The log moves on even without a streak; otherwise a new one would be charged for the time
    // before it began.
    const float passed = now - std::exchange(timePassedLog, now);
    if (passed <= 0 || levelScoreData->comboStreak == 0) return;
    levelScoreData->comboStreakTimeLeft -= passed;
    if (levelScoreData->comboStreakTimeLeft <= 0) Reset();
}

std::optional<int> MaxComboStreak() {
    const auto combos = ComboManager::Instance();
    return combos ? std::optional(combos->MaxComboStreak()) : std::nullopt;
}

}  // namespace corvane::level
