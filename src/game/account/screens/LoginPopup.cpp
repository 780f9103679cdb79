// The popup in which the player logs in and out, and the state that sees each login through.
#include "game/account/AccountEvents.h"
#include "game/account/ErrorCodes.h"
#include "game/account/LoginReward.h"
#include "game/account/PlayFabHandler.h"
#include "game/account/SdkLoginConfig.h"
#include "game/account/screens/OnlineScreen.h"
#include "game/account/service/CvLoginHandler.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/states/StateManager.h"
#include "game/ui/public/GenericPopups.h"
#include "platform/social/FBService.h"

namespace corvane::account {
namespace {

using persistence::GameDataManager;

LoginHandler& Logins() { return PlayFabHandler::Instance()->loginHandler; }
// The popup opens both before and after the game starts. Until it starts, the popup counts as
// being on the title screen, which decides the name that analytics gets and what follows a login.
bool IsOnTitleScreen() { return !PlayFabHandler::Instance()->HasGameStarted(); }

}  // namespace

/// A button to log in or out for the social network, and one for the account.
class LoginPopupView : public OnlineScreen {
    COMPONENT(LoginPopupView, OnlineScreen, btnLoginWithFacebook, btnLogoutFacebook,
              btnLoginWithCorvane, btnLogoutCorvane, statusText, savedMark)

public:
    // The two logins are independent, so either, both or neither may be present. With only the
    // social network logged in, the player sees its logout button, the account's login button if
    // that login is enabled, and the saved mark.
    void CheckLoginStatus() {
        const bool hasSocial = platform::FBService::Me().IsLoggedIn();
        const bool hasAccount = Logins().HasToken(LoginAPIs::CorvaneIdLogin);
        // The configuration hides only the login button. Someone who is already logged in keeps
        // the logout button even when the login is switched off.
        btnLoginWithFacebook->SetActive(!hasSocial && SdkLoginConfig::Me()->isFBLoginEnabled);
        btnLogoutFacebook->SetActive(hasSocial);
        btnLoginWithCorvane->SetActive(!hasAccount && SdkLoginConfig::Me()->isCvLoginEnabled);
        btnLogoutCorvane->SetActive(hasAccount);
        savedMark->SetActive(hasSocial || hasAccount);
        statusText->SetText(
            core::Localize(hasSocial || hasAccount ? "AccountSaved" : "AccountPitch"));
    }

private:
    void OnEnable() override { CheckLoginStatus(); }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnLoginWithFacebook) {
            BeginLogin(AuthenticationType::Facebook, "fb_login", [] {
                Fire(backend::LoginWithSignal{AuthenticationType::Facebook, {}});
            });
        } else if (widget == btnLoginWithCorvane) {
            // No login signal goes out here, unlike for the social network. The raised event opens
            // the account's own screens, and CvLoginHandler::LogInWith fires the signal at their
            // end.
            BeginLogin(AuthenticationType::CorvaneId, "cv_login",
                       [this] { flow::Raise(*this, kOpenCvLoginEvent); });
        } else if (widget == btnLogoutFacebook) {
            AskToLogOut(LoginAPIs::FacebookLoginOrLink);
        } else if (widget == btnLogoutCorvane) {
            AskToLogOut(LoginAPIs::CorvaneIdLogin);
        }
    }

    // The type is noted and the tap reported before the connection is probed, so both happen even
    // when the player is offline. Only `begin` waits for the probe.
    void BeginLogin(AuthenticationType type, const char* buttonName, Action<> begin) {
        Logins().clickedType = type;
        Fire(analytics::ButtonClickValues{
            {buttonName, IsOnTitleScreen() ? "splash_scene" : "settings"}, {}});
        WhenOnline(begin);
    }

    void AskToLogOut(LoginAPIs api) {
        // The connection is probed after the player has agreed, not before the question is shown.
        const auto logOut = [this, api] { WhenOnline([api] { Logins().Logout(api); }); };
        ui::AskQuestion({.title = {"", "AccountLogoutTitle"},
                         .message = {"", "AccountLogoutQuestion"},
                         .onAccept = {this, logOut}});
    }

    Ref<ui::UIWidget> btnLoginWithFacebook;
    Ref<ui::UIWidget> btnLogoutFacebook;
    Ref<ui::UIWidget> btnLoginWithCorvane;
    Ref<ui::UIWidget> btnLogoutCorvane;
    Ref<ui::UIWidget> statusText;
    Ref<GameObject> savedMark;
};

/// Notes how the player logged in, and hands a change of player over to the conflict check.
class LoginWithIDPopupStateManager : public flow::StateManager {
    COMPONENT(LoginWithIDPopupStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        // Taken before a login can change it, because OnLoggedIn compares against it to detect a
        // change of player.
        playerId = platform::Cloud::PlayerId();
        Subscribe<LoginRequested>([this] { SetLoggingIn(true); });
        Subscribe<LoginSuccess>(&LoginWithIDPopupStateManager::OnLoggedIn);
        Subscribe(&LoginWithIDPopupStateManager::OnFailed);
        Subscribe(&LoginWithIDPopupStateManager::OnLoggedOut);
    }

    // The social network's dialog comes above the spinner, and needs the back key.
    void Pause() override {
        StateManager::Pause();
        Screen<LoginPopupView>()->SetBusy(false);
    }

    // The spinner follows the flag rather than coming back by itself, so a login that has ended
    // does not leave the screen blocked.
    void Resume() override {
        StateManager::Resume();
        Screen<LoginPopupView>()->SetBusy(isLoggingIn);
    }

    void SetLoggingIn(bool value) {
        isLoggingIn = value;
        Screen<LoginPopupView>()->SetBusy(isLoggingIn);
        Screen<LoginPopupView>()->CheckLoginStatus();
    }

    void OnLoggedIn();
    void OnFailed(const backend::APIFailSignal& failure);
    void OnLoggedOut(const backend::LogoutSignal& logout);

    std::string playerId;  ///< who was logged in when the popup opened
    // Set by LoginRequested and cleared by success, failure or logout.
    bool isLoggingIn = false;
};

REGISTER(LoginPopupView);
REGISTER(LoginWithIDPopupStateManager);

void LoginWithIDPopupStateManager::OnLoggedIn() {
    const AuthenticationType type = Logins().AuthTypeUsed;
    // An account login is remembered for the next session only if the player ticked the box; other
    // types are noted regardless. Without the tick, the value from before stays as it was.
    if (type != AuthenticationType::CorvaneId || CvLoginHandler::Me().RememberMeTicked()) {
        GameDataManager::SetLastSessionLoginWith(type);
    }
    // Logging in again as the same player leaves the ids equal and skips this step.
    if (platform::Cloud::PlayerId() != playerId) {
        Logins().LogoutPreviousAccountAPI(type == AuthenticationType::Facebook
                                              ? LoginAPIs::FacebookLoginOrLink
                                              : LoginAPIs::CorvaneIdLogin);
    }
    SetLoggingIn(false);
    // On the title screen the conflict check takes over. After the game has started, data that was
    // never fetched is fetched first. In both cases the popup closes before the signal is fired.
    // Otherwise it stays open and the reward is tried at once.
    if (IsOnTitleScreen()) {
        flow::Close(*this);
        Fire<backend::ExecuteConflictCheckOnGameLaunchSignal>();
    } else if (!ReadWriteManager::IsDataFetched()) {
        flow::Close(*this);
        Fire<backend::FetchPlayFabDataFromSettings>();
    } else {
        TryGiveLoginReward();
    }
}

void LoginWithIDPopupStateManager::OnFailed(const backend::APIFailSignal& failure) {
    SetLoggingIn(false);
    // A player who closed the social dialog knows why nothing happened, so that reason ends
    // quietly. Other failures show the general text, which ShowFailure picks for an empty message.
    const bool isCancelled = failure.extraDetail["reason"].AsString() ==
                             EnumName(platform::FBResultReasons::FailedAsUserCancelled);
    if (!isCancelled) OnlineScreen::ShowFailure("");
}

void LoginWithIDPopupStateManager::OnLoggedOut(const backend::LogoutSignal& logout) {
    SetLoggingIn(false);
    // One login is still there, so the next session is noted under the one that remains: logging
    // out of the account leaves Facebook, and logging out of Facebook leaves the account.
    if (!logout.IsLoggedOutWithAllIDs) {
        const bool keepsSocial = logout.CurrentLoggedOutAPI == LoginAPIs::CorvaneIdLogin;
        return GameDataManager::SetLastSessionLoginWith(
            keepsSocial ? AuthenticationType::Facebook : AuthenticationType::CorvaneId);
    }
    // Nothing is left to log in with, so the type used, the type clicked and the type noted for
    // the next session are all cleared together.
    Logins().AuthTypeUsed = AuthenticationType::None;
    Logins().clickedType.reset();
    GameDataManager::SetLastSessionLoginWith(AuthenticationType::None);
    // The save stays until the device's own has been fetched in its place.
    if (!logout.LoggedInWithDeviceLinkedPlayfabId)
        Fire(backend::LoginWithSignal{AuthenticationType::Frictionless, {}});
}

}  // namespace corvane::account
