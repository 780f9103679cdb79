/*
 * Runs a level's opening script over a working kitchen. Enter subscribes to the signals that end a
 * level, opens the kitchen, then starts the sequence found for the current restaurant and level.
 * When the sequence completes, StartFreePlay records it and raises the event that moves the level
 * on. If the level ends first, EndLevel raises that same event and then the one for the end of the
 * game.
 */
#include "engine/support/Preferences.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/kitchen/GameplayInput.h"
#include "game/core/kitchen/GameplaySignals.h"
#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/level/Levels.h"
#include "game/core/states/StateManager.h"
#include "game/level/public/LevelEvents.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/tutorials/sequences/FTUELevelDataManager.h"
#include "game/tutorials/sequences/FTUEManager.h"

namespace corvane::tutorials {
namespace {

using namespace level;

/// The scripted opening of a tutorial level: the kitchen works, but only the script brings
/// customers. Then the level goes on like any other.
class FTUEStateManager : public flow::StateManager {
    COMPONENT(FTUEStateManager, StateManager, levelScoreData)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        Subscribe<LevelSubGoalFailedSignal>(&FTUEStateManager::EndLevel);
        Subscribe<GameplayTimerEndedSignal>(&FTUEStateManager::EndLevel);
        Subscribe<customers::CustomerFullyServedSignal>(&FTUEStateManager::OnCustomerGone);
        Subscribe<kitchen::CustomerFailedSignal>(&FTUEStateManager::OnCustomerGone);
        OpenKitchen();

        const std::string restaurant = Levels().GetRestaurantId();
        const unsigned number = LevelProgressManager::GetLevel();
        const auto sequence =
            FTUELevelDataManager::Get()->TryGetFTUESequenceData(restaurant, number);
        // Set before either path below, because StartFreePlay writes to this key, at once when the
        // level has no sequence.
        playerPref = FTUELevelDataManager::GetFTUEPref(restaurant, number);
        if (!sequence) return StartFreePlay();
        FTUEManager::Me()->ExecuteFTUESequence(*sequence, {this, &FTUEStateManager::StartFreePlay});
    }

    void Exit() override {
        SetEnabled(false);
        // The running sequence holds a callback into this state, so it is stopped before the state
        // is left.
        FTUEManager::Me()->StopFTUESequence();
        StateManager::Exit();
    }

    static void OpenKitchen() {
        Fire<PrepareInGameHUDSignal>();
        Fire<ShowInGameHUDSignal>();
        Fire<ActivateAllBoosterSignal>();
        Fire<kitchen::PlayGameplayAnimations>();
        GameplayClock()->StartTimer(false);
        kitchen::SetGameplayInput(true);
    }

    void StartFreePlay() {
        // Only this path sets the preference; EndLevel leaves it alone.
        Preferences::SetInt(playerPref, 1);
        Raise(kLevelStepDoneEvent);
    }

    void OnCustomerGone() {
        // Served and failed customers count alike. With totalCustomers at 10, the tenth to go ends
        // the level, whatever the mix. The count lives in the shared score data, and this state
        // does not reset it.
        if (++levelScoreData->totalCustomersExited >= levelScoreData->totalCustomers) EndLevel();
    }

    void EndLevel() {
        Raise(kLevelStepDoneEvent);
        Raise(kGameEndEvent);
    }

    Ref<LevelScoreDataSO> levelScoreData;
    std::string playerPref;
};
REGISTER(FTUEStateManager);

}  // namespace
}  // namespace corvane::tutorials
