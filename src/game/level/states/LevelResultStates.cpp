// What follows the end of play: the verdict, and the screens that tell it.

#include "engine/support/Preferences.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/FacebookAnalyticsWrapper.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/core/kitchen/GameDataFields.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/economy/public/Grant.h"
#include "game/level/combo/ComboManager.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/goals/LevelGoalManager.h"
#include "game/level/offers/Rescue.h"
#include "game/level/progress/OfferedLoss.h"
#include "game/level/progress/WonLevel.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/level/public/LevelEvents.h"
#include "game/level/screens/LevelCompleteUI.h"
#include "game/level/states/GameplayStateManager.h"
#include "game/level/states/LevelStatusReport.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"

namespace corvane::level {

namespace {

using Progress = LevelProgressManager;

const flow::State kLevelWinState{"LevelWin"};
const flow::State kLevelLoseState{"LevelLose"};

/// A story loss that no play-on could turn is settled as the level is decided, before the screens
/// that tell it; they then only show it.
bool isLossSettled = false;

/// A mode that takes the lost level to states of its own has ended it here. The story offers a
/// play-on only when what it brings can still win the level. Said by the state whose turn it is.
void GoToLoss(const flow::StateManager& from) {
    const auto rules = LevelModeRules::Current();
    if (rules->lostEvent != kPostGameOfferEvent) return from.Raise(rules->lostEvent);
    if (std::exchange(isLossSettled, false)) return from.Raise(kLevelLostEvent);
    CanRescueWin() ? from.Raise(kPostGameOfferEvent) : LoseForGood(from);
}

/// Saves the loss that the level has just been decided as: a mode's own loss, or a story's that no
/// play-on could turn. One that the offer follows stands only once the player gives up; it is
/// kept marked until their choice, so that a game that goes away first still counts it.
void SettleDecidedLoss() {
    if (LevelModeRules::Current()->lostEvent != kPostGameOfferEvent) {
        return ReportLevelStatus(GameLevelStatus::Fail);
    }
    if (CanRescueWin()) {
        economy::Run({.name = "level_loss_offered", .Execute = &KeepOfferedLoss});
        return;
    }
    SettleLoss();
    isLossSettled = true;
}

/// What a won story level tells the attribution service: the restaurant finished, and the level,
/// where either counts as a conversion. Told with the win, before the level is passed.
void ReportStoryWin() {
    if (Progress::CanUnlockNextRestaurant(true).isAllowed) Fire<RestaurantUnlockedSignal>();
    Fire<analytics::LevelCompleteAdjustEvent>();
}

void ReportWin() {
    const unsigned level = Progress::GetLevel();
    const unsigned restaurantId = Progress::GetCurrentRestaurantId();
    const auto here = analytics::Whereabouts::Current();
    if (IsLatestProgress() && Levels().IsRestaurantCompleted(static_cast<int>(here.level))) {
        analytics::GameAnalyticsWrapper::TriggerGADesignEvent();
    }
    if (restaurantId == 1 && (level == 5 || level == 10)) {
        analytics::FacebookAnalyticsWrapper::TriggerFBLevelCompleteEvent(level);
    }
    if (LevelDataLoader::Me().IsRestaurantCompleted(static_cast<int>(level))) {
        analytics::FacebookAnalyticsWrapper::TriggerFBRestaurantCompleteEvent(restaurantId);
    }
}

/// Pays all that a won level brings, with the mark of the win, as one grant: the features that
/// hear of the result save their part in it, a mode's its own. A story level is passed on its
/// win screen.
void SettleWin(bool isStoryWin) {
    economy::Run({.name = "level_result",
                  .Execute =
                      [isStoryWin] {
                          if (isStoryWin) MarkWonLevel();
                          ReportLevelStatus(GameLevelStatus::Win);
                          Fire(LevelEndGrantSignal{.isWon = true, .isStoryWin = isStoryWin});
                      },
                  .Tell =
                      [isStoryWin] {
                          ReportWin();
                          if (isStoryWin) ReportStoryWin();
                      }});
}

}  // namespace

/// Decides the outcome once the last dish has landed and been paid for, and saves what it earns
/// or costs there; the screens that tell it follow when the whole delay is over. The level lies
/// paused beneath it, so that it can still be played on.
class ResultCalculationStateManager : public flow::StateManager {
    COMPONENT(ResultCalculationStateManager, StateManager, levelScoreData, verdictDelay,
              resultCalculationDelay)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        if (LevelModeRules::Current()->isStory) {
            flow::WorldMapStateManager::Instance()->hasReturnedfromGameplay = true;
        }
        isLossSettled = false;
        After(verdictDelay, {this, &ResultCalculationStateManager::Decide});
    }

    void Decide() {
        Fire<GameplayEndSignal>();
        const auto rules = LevelModeRules::Current();
        flow::WorldMapStateManager::openUpgradeMart = rules->isStory;
        const auto goals = LevelGoalManager::Instance();
        if (!std::exchange(GameplayStateManager::usingDebugButton, false)) goals->UpdateGoalData();
        ComboManager::Instance()->Reset();

        Action<> tell;
        const flow::State* screen = &kLevelLoseState;
        if (goals->TryGetFailedSubGoal()) {
            SettleDecidedLoss();
            tell = {this, [this] { Raise(kSubGoalFailedEvent); }};
        } else if (!levelScoreData->levelMainGoalResultData.value().IsReached()) {
            SettleDecidedLoss();
            tell = {this, [this] { GoToLoss(*this); }};
        } else {
            SettleWin(rules->wonEvent == kLevelWonEvent);
            tell = {this, [this, won = rules->wonEvent] { Raise(won); }};
            screen = rules->wonEvent == kLevelWonEvent ? &kLevelWinState : nullptr;
        }
        // The screen that tells the verdict is read while the verdict waits, after the frame that
        // saved it.
        if (screen) {
            After(0, {this, [screen] {
                          flow::ReadScreenAhead(*screen);
                          if (screen == &kLevelWinState) LevelCompleteUI::ReadPicturesAhead();
                      }});
        }
        After(std::max(0.f, resultCalculationDelay - verdictDelay), std::move(tell));
    }

    Ref<LevelScoreDataSO> levelScoreData;
    float verdictDelay = 0;  ///< seconds for the last dish to land
    float resultCalculationDelay = 0;
};
REGISTER(ResultCalculationStateManager);

/// Shows what failed a sub-goal. Time that has run out needs no showing.
class SubGoalFailedStateManager : public flow::StateManager {
    COMPONENT(SubGoalFailedStateManager, StateManager, explanation)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        const auto failed = LevelGoalManager::Instance()->TryGetFailedSubGoal();
        if (!failed || failed->subGoalType == SubGoalType::Timer) return GoToLoss(*this);
        OpenScreen(explanation.Path());
        Fire<PauseAllBoosterSignal>();
        After(kitchen::GameDataFields::kSubGoalFailedUIDuration, [this] { GoToLoss(*this); });
    }

    Template<> explanation;
};
REGISTER(SubGoalFailedStateManager);

/// Forgives the failed sub-goal and goes back to the level.
class PostGameBoosterApplicationStateManager : public flow::StateManager {
    COMPONENT(PostGameBoosterApplicationStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        LevelGoalManager::Instance()->ResetLevelScoreData();
        flow::Close(*this);
    }
};
REGISTER(PostGameBoosterApplicationStateManager);

/// Opens the screen that completes the level, and pays for it.
class LevelWinUIStateManager : public flow::StateManager {
    COMPONENT(LevelWinUIStateManager, StateManager, FTUEContinuePref, maxLevelIndex)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        if (Progress::GetCurrentRestaurantId() == 1 && Progress::GetLevel() <= maxLevelIndex &&
            Preferences::GetInt(FTUEContinuePref) == 0) {
            flow::Raise(*this, kContinueTutorialEvent);
        }
    }

    std::string FTUEContinuePref;
    unsigned maxLevelIndex = 0;  ///< of the first restaurant: the last that may show the tutorial
};
REGISTER(LevelWinUIStateManager);

}  // namespace corvane::level
