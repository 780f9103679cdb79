#include "game/flow/startup/InitializationStateManager.h"

#include "engine/video/VideoDecoder.h"
#include "game/core/startup/InitializationObserver.h"
#include "game/core/states/LoadSceneManager.h"
#include "game/core/states/LoadingScreenDataSO.h"
#include "game/core/states/LoadingScreenManager.h"
#include "game/persistence/records/GameData.h"
#include "platform/http/Network.h"

namespace corvane::flow {

REGISTER(InitializationStateManager);

void InitializationStateManager::OnEnable() {
    Subscribe<ContinueWithTheGameSignal>(&InitializationStateManager::OnInitialized);
}

void InitializationStateManager::Enter(const StateEvent& event) {
    StateManager::Enter(event);
    isTitleHeld = false;
    // A new player's intro comes after the splash: its decoder is read meanwhile.
    if (!persistence::gameDataRecord->hasShownIntroVideo) engine::VideoDecoder::LoadInBackground();
    showsLoadingScreen = Scenes::ActiveName() != sceneName;
    if (showsLoadingScreen) {
        LoadingScreenDataSO::Me().UpdateData(1);
        LoadingScreenManager::SetVisible(true);
    } else {
        StartRoutine(ShowSplash());
    }
}

// A screen over the splash, such as the title screen's Play, keeps the title up for as long as the
// player likes: the least time has nothing left to guard.
void InitializationStateManager::Pause() {
    StateManager::Pause();
    isTitleHeld = true;
}

void InitializationStateManager::Exit() {
    StateManager::Exit();
    if (showsLoadingScreen) LoadingScreenManager::SetVisible(false);
}

// The splash is a loader like any other, so start-up goes on even if nothing else registers.
Routine InitializationStateManager::ShowSplash() {
    const auto observer = core::InitializationObserver::Me();
    observer->Register(this, [] { return true; });
    auto& data = LoadingScreenDataSO::Me();
    const float start = data.Progress();
    const double shownAt = Clock::RealTime();
    for (float shown = 0; shown < 1 && !isTitleHeld;
         shown = (Clock::RealTime() - shownAt) / splashSeconds) {
        data.UpdateData(std::lerp(start, 1.f, shown));
        co_await NextFrame();
    }
    data.UpdateData(1);
    Fire(InitializedOnGameStartup{this});
}

void InitializationStateManager::OnInitialized() {
    const bool isLoggedIn = Fire<StartupLoginQuery>().isLoggedIn;
    if (!isLoggedIn || !platform::Network::IsReachable()) Raise(gameLoginFailed);
    if (Scenes::ActiveName() == preLandingSceneName) return;
    const auto moveOn = [this] { Raise(FirstKnown(nextEvents)); };
    LoadSceneManager::Instance()->LoadScene(preLandingSceneName, {this, moveOn}, false);
}

}  // namespace corvane::flow
