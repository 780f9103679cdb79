/*
 * Judges how a level went and sets the patience for what is played next through
 * DDAWaitTimeResolver. Wins arrive by signal and are weighed by the full combos counted during
 * play. Losses come in through OnLevelLose, which passes them to CountLevelLoss, a free function
 * that needs no instance.
 */
#include "game/level/difficulty/QVDDAManager.h"

#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/level/combo/ComboManager.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/difficulty/DDAFirebaseAsset.h"
#include "game/level/difficulty/DDAWaitTimeResolver.h"
#include "game/level/progress/LevelAttemptsCounter.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::level {

using Resolver = DDAWaitTimeResolver;

REGISTER(QVDDAManager);

namespace {

/// The full combos that the current level's dishes allow.
int PossibleCombos() {
    // 20 dishes at a streak of 3 make 6.67, rounded to 7. A streak of 0 gives 0 instead of
    // dividing by it.
    const int streak = ComboManager::Instance()->MaxComboStreak();
    const auto dishes = static_cast<float>(LevelDataLoader::Me().GetData().maxDishCount);
    return streak > 0 ? RoundToInt(dishes / static_cast<float>(streak)) : 0;
}

}  // namespace

void QVDDAManager::OnEnable() {
    // With the feature off, an adjustment stored earlier is cleared and nothing is subscribed, so
    // wins are not weighed either.
    if (!DDAFirebaseAsset::Get()->IsFeatureActive) return Resolver::ResetWaitTimeDDA();
    Subscribe<kitchen::ComboServedSignal>([this](const kitchen::ComboServedSignal& combo) {
        if (combo.streak == ComboManager::Instance()->MaxComboStreak()) ++maxCombosAchieved;
    });
    Subscribe<LevelEndGrantSignal>([this](const LevelEndGrantSignal& end) {
        if (end.isWon) OnLevelWin();
    });
}

void QVDDAManager::OnLevelLose() {
    CountLevelLoss(LevelProgressManager::GetLevel(),
                   Resolver::IsItPinchLevel(LevelDataLoader::Me().GetData()));
}

void CountLevelLoss(unsigned level, bool isPinchLevel) {
    const auto settings = DDAFirebaseAsset::Get();
    if (!settings->IsFeatureActive) return;
    // The loss is counted before the comparison, so with a threshold of 5 the fifth loss already
    // brings more patience. Losses of a pinch level are counted too, but never raise it.
    QVLevelLoseCountTracker::OnLevelLost(level);
    if (QVLevelLoseCountTracker::GetCountForLevel(level) < settings->LevelLostCountForDDA ||
        isPinchLevel) {
        return Resolver::ResetWaitTimeDDA();
    }
    Resolver::IncreaseWaitTimeForNextLevelBy(settings->LoseWaitTimeIncreasePercentage);
}

void QVDDAManager::OnLevelWin() {
    const unsigned level = LevelProgressManager::GetLevel();
    QVLevelLoseCountTracker::OnLevelWon(level);
    const int achieved = std::exchange(maxCombosAchieved, 0);
    const int possible = PossibleCombos();
    const float percent =
        possible > 0 ? 100 * static_cast<float>(achieved) / static_cast<float>(possible) : 0;
    const LevelData* next = LevelDataLoader::Me().GetData(static_cast<int>(level) + 1);
    // 2 full combos of 7 possible are 28.6 percent and pass a threshold of 10; exactly 10 does
    // not. Without a next level there is nothing to make harder.
    if (!next || percent <= DDAFirebaseAsset::Get()->WinComboPercentForDDA) {
        return Resolver::ResetWaitTimeDDA();
    }
    // The size of the cut depends on the difficulty of the coming level, not of the one just won.
    Resolver::DecreaseWaitTimeForNextLevelBy(Resolver::DecreasePercentFor(*next));
}

}  // namespace corvane::level
