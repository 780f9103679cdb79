// From the pre-level screen to a kitchen that is ready to play, one state per step.

#include "game/content/public/DownloadSignals.h"
#include "game/core/Core.h"
#include "game/core/kitchen/GameplaySignals.h"
#include "game/core/kitchen/RestaurantKitchenPrefabScriptableObject.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/LoadSceneManager.h"
#include "game/core/states/LoadingScreenManager.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/tutorials/DueTutorials.h"
#include "game/core/tutorials/TutorialStatus.h"
#include "game/core/ui/SoundSignals.h"
#include "game/level/combo/ComboManager.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/goals/LevelGoalManager.h"
#include "game/level/public/LevelEvents.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/ui/public/BGSoundIdHandler.h"
#include "game/upgrades/public/UpgradeSignals.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::level {

namespace {

/// A level that cannot be loaded costs no life. Said by the loading state.
void GiveUpLoading(const flow::StateManager& from) {
    Log::Error("Level", "Could not load " + LevelDataLoader::Me().GetRestaurantId());
    economy::LifeSystem::Me().GiveLifeBack();
    flow::SetLoadingScreenVisible(false);
    from.Raise(kLeaveLevelEvent);
}

}  // namespace

/// Shows the pre-level screen, and the tutorial that is due on it.
class PreGameBoosterUIStateManager : public flow::StateManager {
    COMPONENT(PreGameBoosterUIStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        Fire<UpdateUpgradeBtnCalloutSignal>();
        flow::WorldMapStateManager::Instance()->hasReturnedfromGameplay = false;
        flow::Raise(*this, tutorials::DuePreLevelTutorial());
    }

    void Resume() override {
        StateManager::Resume();
        Fire<UpdateUpgradeBtnCalloutSignal>();
    }
};
REGISTER(PreGameBoosterUIStateManager);

/// Loads the scene that every level is played in.
class LoadGameplaySceneStateManager : public flow::StateManager {
    COMPONENT(LoadGameplaySceneStateManager, StateManager, sceneName)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        flow::LoadSceneManager::Instance()->LoadScene(
            sceneName, {this, &LoadGameplaySceneStateManager::OnLoaded});
        StartRoutine(ReadAhead());
    }

    void OnLoaded(bool isLoaded) { isLoaded ? Raise(kLevelStepDoneEvent) : GiveUpLoading(*this); }

    /// Once the loading screen shows, reads what the level's end would otherwise read in the
    /// frame that opens its result.
    Routine ReadAhead() {
        co_await NextFrame();
        LevelDataLoader::Me().ReadOpenRestaurants();
    }

    std::string sceneName;
};
REGISTER(LoadGameplaySceneStateManager);

/// Freezes the upgrades and puts the restaurant's kitchen into the scene.
class LoadRestaurantStateManager : public flow::StateManager {
    COMPONENT(LoadRestaurantStateManager, StateManager, restaurantDataPrefabList)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        Fire<kitchen::CacheUpgradeValuesSignal>();
        const std::string key = LevelDataLoader::Me().GetRestaurantId();
        // The story's lessons belong to its levels; a level of another mode has none.
        if (LevelModeRules::Current()->isStory) {
            tutorials::PrepareTutorialLevel(key, LevelProgressManager::GetLevel());
        } else {
            tutorials::TutorialStatus::isFTUELevel = false;
        }
        if (content::IsDownloaded(key)) return LoadRestaurant();
        Fire(content::DownloadAssetForcefullySignal{
            key,
            core::Localize("LoadingRestaurant"),
            {this, &LoadRestaurantStateManager::LoadRestaurant},
            {this, [this] { GiveUpLoading(*this); }}});
    }

    void LoadRestaurant() {
        const std::string key = LevelDataLoader::Me().GetRestaurantId();
        const auto hold = MakeShared<platform::BundleHold>(key);
        const auto prefab = restaurantDataPrefabList->GetPrefab(key);
        if (!hold->isHeld || !prefab || !prefab.Exists()) return GiveUpLoading(*this);
        // The restaurant's files stay loaded for as long as its kitchen stands.
        prefab.Instantiate()->GetTransform()->UntilDisabled([hold] {});
        Raise(kLevelStepDoneEvent);
        Fire<GameplayRestaurantLoadedSignal>();
        ui::PlayMusic(ui::BGSoundIdHandler::GetKitchenBGSoundID());
    }

    Ref<kitchen::RestaurantKitchenPrefabScriptableObject> restaurantDataPrefabList;
};
REGISTER(LoadRestaurantStateManager);

/// Clears the score and arms the level's goals.
class LevelSetupStateManager : public flow::StateManager {
    COMPONENT(LevelSetupStateManager, StateManager, levelScoreDataSO)

    void Enter(const flow::StateEvent& event) override {
        using enum SubGoalType;
        StateManager::Enter(event);
        const LevelData level = LevelDataLoader::Me().GetData();
        const auto goals = LevelGoalManager::Instance();
        goals->DeactivateAll();
        levelScoreDataSO->Reset();
        ComboManager::Instance()->Reset();
        levelScoreDataSO->totalCustomers = level.custCount;
        goals->ActivateMainGoal(level.mainGoalType, level.mainGoalAmount);
        for (const SubGoalType type : {DontBurn, DontTrash, DontLoseCustomer, Timer}) {
            if (level.HasSubGoal(type)) goals->ActivateSubGoal(type, level.GetSubGoalAmount(type));
        }
        Fire<upgrades::UpgradeAllSignal>();
        Fire<OnLevelSetupSignal>();
        flow::Raise(*this, LevelModeRules::Current()->setUpEvent);
    }

    Ref<LevelScoreDataSO> levelScoreDataSO;
};
REGISTER(LevelSetupStateManager);

/// Shows the goal for a moment; a tap hurries it along.
class LevelGoalUIStateManager : public flow::StateManager {
    COMPONENT(LevelGoalUIStateManager, StateManager, visibleForTime, animSkipSpeed)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        Subscribe<OnLevelGoalSkipButtonPressed>([this] { Clock::SetTimeScale(animSkipSpeed); });
        After(visibleForTime, [this] {
            Raise(tutorials::TutorialStatus::isFTUELevel ? kTutorialLevelEvent
                                                         : kLevelStepDoneEvent);
            Fire<OnGoalScreenDisabled>();
        });
    }

    void Exit() override {
        StateManager::Exit();
        SetEnabled(false);
        Clock::SetTimeScale(1);
    }

    float visibleForTime = 0;
    float animSkipSpeed = 3;
};
REGISTER(LevelGoalUIStateManager);

}  // namespace corvane::level
