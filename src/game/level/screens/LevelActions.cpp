/*
 * Holds the actions around a level that screens share: starting one for a life, giving one up, and
 * reporting a tutorial step. Starting and giving up both reset the subscriber count, so that a new
 * attempt doesn't inherit the last one's gains.
 */
#include "game/level/screens/LevelActions.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/FTUEAnalyticsData.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/SubscriberSignals.h"
#include "game/level/public/LevelEvents.h"
#include "game/level/states/LevelStatusReport.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::level {

bool StartLevelForALife(const Component& from, const Action<>& beforeStart) {
    auto& lives = economy::LifeSystem::Me();
    // Without a life the player is led to the lives screen, and false tells the caller that
    // nothing was spent or started.
    if (!lives.CanPlay()) {
        flow::Raise(from, economy::kOpenLivesEvent);
        return false;
    }
    lives.Reduce();
    Fire<economy::ResetSubscriberCount>();
    // The caller's own step runs only once the life is spent, and before the level is asked to
    // load.
    beforeStart();
    flow::Raise(from, kStartLevelEvent);
    Fire<LevelStartRequestedSignal>();
    return true;
}

void GiveUpLevel(bool isLeft) {
    // What giving up costs and counts, with all that the features save of it, is one step.
    economy::Run({.name = "level_given_up", .Execute = [isLeft] {
                      Fire<GameplayEndSignal>();
                      Fire<economy::ResetSubscriberCount>();
                      if (isLeft) {
                          ReportLevelStatus(GameLevelStatus::Fail, true);
                          Fire<analytics::TriggerZAVLevelAbandonAnalytics>();
                      }
                      // Sent whether or not the player leaves, with `isWon` left false; only the
                      // status report and the abandon analytics depend on leaving.
                      Fire(LevelEndGrantSignal{});
                  }});
}

void ReportTutorialStep(const analytics::FTUEAnalyticsData& steps) {
    // Only the restaurant with id 1 reports steps, and the level number serves as the step: level
    // 3 reports step 3.
    if (LevelProgressManager::GetCurrentRestaurantId() != 1) return;
    steps.Report(static_cast<int>(LevelProgressManager::GetLevel()));
}

}  // namespace corvane::level
