/*
 * Settles the followers of a level from signals: the start deducts the stake, each served customer
 * adds to a running sum, and the level's end pays both on a win. `gameplayStarted` marks a stake
 * that is still open, and clearing it is what stops a level from being settled twice. Changes to
 * the count go to SubscriberDataManager first and then, as a signed number, to FollowersReport.
 */
#include "game/economy/followers/GameplaySubscriberHandler.h"

#include "game/analytics/public/LevelReportQuery.h"
#include "game/backend/public/BackendSignals.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelSignals.h"
#include "game/economy/followers/FollowersReport.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/economy/followers/SubscriberMultipliers.h"
#include "game/economy/public/SubscriberSignals.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::economy {

namespace {

SubscriberDataManager& Followers() { return SubscriberDataManager::Me(); }

/// A calendar wave plays for the calendar alone: it stakes, earns and settles no followers.
bool AreFollowersInPlay() {
    return Followers().FeatureUnlocked() &&
           level::CurrentLevelMode() != level::LevelMode::CalendarWave;
}

void ReportToLeaderboard(std::int64_t change) {
    // Before the whole count has been posted, that post will cover this change too.
    if (change == 0 || !subscribersRecord->subscriberCountReportedToAzure) return;
    FollowersReport::Add(change);
}

const persistence::GameModule module({
    .name = "Subscribers",
    .forceResolve =
        [] {
            // The singletons subscribe to their signals when they are built, so without this they
            // would hear nothing until someone first asked for them.
            Followers();
            GameplaySubscriberHandler::Me();
            SubscriberMultipliers::Me().Restore();
        },
    .lateAnswers = {{FollowersReport::kKind, &FollowersReport::TakeLateAnswer}},
});

}  // namespace

GameplaySubscriberHandler::GameplaySubscriberHandler() {
    SignalManager::Subscribe<level::GameplayTimerStartedSignal>(
        this, &GameplaySubscriberHandler::OnGameplayStart);
    SignalManager::Subscribe<customers::LastDishServedData>(this, [this](const auto& served) {
        if (gameplayStarted)
            subsCount += Followers().GetSubCountFromPatienceValue(served.PatienceValue);
    });
    SignalManager::Subscribe<level::LevelEndGrantSignal>(
        this, [this](const auto& end) { OnLevelResult(end.isWon); });
    SignalManager::Subscribe<ResetSubscriberCount>(this, [this] {
        subsCount = 0;
        gameplayStarted = false;
    });
    SignalManager::Subscribe<analytics::LevelReportQuery>(
        this, [this](analytics::LevelReportQuery& report) {
            report.subsCount = subsCount;
            report.subsToDeduct = AreFollowersInPlay() ? GetSubCountToDeduct() : 0;
            // The reporter may hear of a win before it has been settled here.
            report.subscriberCount =
                Followers().SubscriberCount() + (report.isWon ? SubsAtStake() : 0);
        });
}

unsigned GameplaySubscriberHandler::GetSubCountToDeduct() {
    return Followers().GetSubscriberLossCountForWorld(
        level::LevelProgressManager::GetCurrentWorld());
}

void GameplaySubscriberHandler::OnGameplayStart() {
    didLevelCount = AreFollowersInPlay();
    // A level that does not count leaves `gameplayStarted` alone, and a second start signal in a
    // running level ends here, so the stake is taken once.
    if (!didLevelCount || std::exchange(gameplayStarted, true)) return;
    subsCount = 0;
    subsBeforeGameplay = Followers().SubscriberCount();
    SubscriberMultipliers::Me().CalculateMultipliers();
    // With 20 followers and a stake of 30, 20 are taken, and a win gives 20 back rather than 30.
    subsDeductedInitially = std::min<std::uint64_t>(GetSubCountToDeduct(), subsBeforeGameplay);
    Followers().DeductSubs(subsDeductedInitially);
    ReportToLeaderboard(-static_cast<std::int64_t>(subsDeductedInitially));
}

void GameplaySubscriberHandler::OnLevelResult(bool isWon) {
    // Read before the flag is cleared, since SubsAtStake gives 0 after that. From 100 followers, a
    // stake of 30 leaves 70; with 12 earned, a win pays 42 and makes 112, and a loss stays at 70.
    const unsigned winnings = SubsAtStake();
    if (!std::exchange(gameplayStarted, false)) return;
    if (isWon) {
        Followers().AddSubs(winnings);
        ReportToLeaderboard(winnings);
    }
    if (subsCount != 0) Fire(SubscriberCountUpdated{subsCount});
}

unsigned FollowersAtStake() { return GameplaySubscriberHandler::Me().SubsAtStake(); }

}  // namespace corvane::economy
