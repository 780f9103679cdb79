#include "game/level/screens/LevelActions.h"

#include "game/analytics/FTUEAnalyticsData.h"
#include "game/economy/EconomyEvents.h"
#include "game/economy/followers/SubscriberSignals.h"
#include "game/economy/lives/LifeSystem.h"
#include "game/flow/statemachine/StateEvent.h"
#include "game/level/LevelSignals.h"
#include "game/level/progress/LevelProgressManager.h"
#include "game/level/states/LevelEvents.h"

namespace corvane::level {

bool StartLevelForALife(const Action<>& beforeStart) {
    auto& lives = economy::LifeSystem::Me();
    if (!lives.CanPlay()) {
        flow::Raise(economy::kOpenLivesEvent);
        return false;
    }
    lives.Reduce();
    Fire<economy::ResetSubscriberCount>();
    beforeStart();
    flow::Raise(kStartLevelEvent);
    return true;
}

void GiveUpLevel() {
    Fire<GameplayEndSignal>();
    Fire<economy::ResetSubscriberCount>();
    Fire(LevelResultSignal{false});
}

void ReportTutorialStep(const analytics::FTUEAnalyticsData& steps) {
    if (LevelProgressManager::GetCurrentRestaurantId() != 1) return;
    steps.Report(static_cast<int>(LevelProgressManager::GetLevel()));
}

}  // namespace corvane::level
