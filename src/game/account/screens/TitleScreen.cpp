// The title screen, where a launch stops for a returning guest or after a failed login.
#include "engine/host/Clipboard.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/account/AccountEvents.h"
#include "game/account/PlayFabHandler.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/LoadingScreenManager.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"
#include "game/flow/public/Startup.h"
#include "game/ui/public/IAccountLogin.h"
#include "game/ui/public/PlayerAge.h"

namespace corvane::account {
namespace {

/// Once a launch, how long the player waited for a title that takes taps.
Routine ReportTheFirstTaps() {
    co_await Until([] { return EventSystem::IsEnabled() && !flow::IsLoadingScreenVisible(); });
    co_await EndOfFrame();
    Log::Info("Startup", Format("The title takes taps {0:0.00} s after launch",
                                Clock::WallSecondsSinceLaunch()));
}

}  // namespace

/// Play, or save the progress first.
class LoginButtonsView : public ui::UI {
    COMPONENT(LoginButtonsView, UI, playAsGuest, saveProgressButton, loginButtonsParentObj,
              loadingViewPortObj)

    void OnEnable() override {
        const auto& login = DependencyResolver::Require<ui::IAccountLogin>();
        saveProgressButton->SetActive(!ui::IsChild() &&
                                      (login.HasAccount() || login.IsLoginEnabled()));
        Subscribe<backend::APIFailSignal>([this] { SetLoading(false); });
        Subscribe<backend::ExecuteConflictCheckOnGameLaunchSignal>([this] { SetLoading(true); });
        static bool isReported = false;
        if (!std::exchange(isReported, true)) StartRoutine(ReportTheFirstTaps());
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == playAsGuest) Fire<backend::ExecuteConflictCheckOnGameLaunchSignal>();
        if (widget == saveProgressButton) Fire<OpenLoginInWithPopup>();
    }

    void SetLoading(bool isLoading) {
        loginButtonsParentObj->SetActive(!isLoading);
        loadingViewPortObj->SetActive(isLoading);
    }

    Ref<ui::UIWidget> playAsGuest;
    Ref<ui::UIWidget> saveProgressButton;
    Ref<GameObject> loginButtonsParentObj;
    Ref<GameObject> loadingViewPortObj;
};

/// Shows whose save the device holds; a tap copies the id.
class PlayerIdDispalyEntity : public ui::UIWidget {
    COMPONENT(PlayerIdDispalyEntity, UIWidget)

    void OnEnable() override {
        const std::string id = persistence::GameDataManager::PlayerId();
        SetText(id.empty() ? core::Localize("AccountGuest")
                           : core::Localize("AccountPlayerId", id));
        tooltipSetup.Text = id.empty() ? "" : "@SettingsCopied";
    }

    void OnClicked() override {
        const std::string id = persistence::GameDataManager::PlayerId();
        if (!id.empty()) Clipboard::SetText(id);
    }
};

/// Keeps the title screen open until the game starts, unless it is already on its way.
class LoginStateManager : public flow::StateManager {
    COMPONENT(LoginStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        if (PlayFabHandler::Instance()->HasGameStarted()) return flow::Close(*this);
        StateManager::Enter(event);
        Subscribe<OpenLoginInWithPopup>([this] { flow::Raise(*this, kOpenLoginWithIdEvent); });
        // The title is the launch's own step: it closes as the game starts, and the launch goes on.
        Subscribe<ReadyToStartGame>([this] { Close(); });
    }
};

REGISTER(LoginButtonsView);
REGISTER(PlayerIdDispalyEntity);
REGISTER(LoginStateManager);

}  // namespace corvane::account
