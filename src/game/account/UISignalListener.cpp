#include "game/account/AccountEvents.h"
#include "game/account/PlayFabHandler.h"
#include "game/account/SdkLoginConfig.h"
#include "game/account/save/WriteManager.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/ui/public/GenericPopups.h"
#include "game/ui/public/IAccountLogin.h"
#include "platform/device/Device.h"
#include "platform/social/FBService.h"
#include "platform/social/SimulatedSocialSdk.h"

namespace corvane::account {
namespace {

/// Until the player has closed it, at each login: this device has lost what tied it to its
/// account, so the login has just made it a new one, and logging in is the way back.
void TellOfLostAccount() {
    const auto losses = platform::Device::AccountLosses();
    if (losses.empty()) return;
    std::vector<std::string> sentences;
    for (const platform::AccountLoss loss : losses) {
        sentences.push_back(core::Localize("AccountLost" + EnumName(loss)));
    }
    sentences.push_back(core::Localize("AccountLostWayBack"));
    Log::Warning("Account", "The player is told that this device has a new account");
    ui::ShowMessage({.title = core::Localize("AccountLostTitle"),
                     .message = Join(sentences, " "),
                     .onClose = [] { platform::Device::ForgetAccountLosses(); },
                     .isLocalizationKey = false});
}

}  // namespace

/// Opens the screens that login and cloud save ask for, and decides whether a launch stops at the
/// title screen: a returning guest's does, and so does one whose login failed.
class UISignalListener : public Component {
    COMPONENT(UISignalListener, Component)

    void OnEnable() override {
        Subscribe<LoginSuccess>(&UISignalListener::OnLoginSuccess);
        Subscribe<backend::APIFailSignal>([this] { flow::Raise(*this, kGameLoginFailedEvent); });
        Subscribe<backend::ShowConflictPopupSignal>(
            [this] { flow::Raise(*this, kShowConflictEvent); });
        platform::SimulatedSocialSdk::Me().dialogRequested.Add(
            this, [this] { flow::Raise(*this, kOpenSocialLoginEvent); });
    }

    void OnLoginSuccess() {
        TellOfLostAccount();
        if (flow::IsStateQueued(kLoginWithIdState))
            return;  // that popup sees its own logins through
        const auto& profile = *persistence::profileRecord;
        const bool isNewPlayer = profile.playerAge < 1 ||
                                 profile.avatarData.avatarGender == persistence::AvatarGender::None;
        if (isNewPlayer || DependencyResolver::Require<ui::IAccountLogin>().HasAccount()) {
            Fire<backend::ExecuteConflictCheckOnGameLaunchSignal>();
        } else {
            flow::Raise(*this, kGameLoginFailedEvent);
        }
    }
};

REGISTER(UISignalListener);

namespace {

class AccountLogin : public ui::IAccountLogin {
    bool HasAccount() const override {
        const auto hub = PlayFabHandler::Instance();
        return platform::FBService::Me().IsLoggedIn() ||
               (hub && hub->loginHandler.HasToken(LoginAPIs::CorvaneIdLogin));
    }
    bool IsLoginEnabled() const override {
        return SdkLoginConfig::Me()->isFBLoginEnabled || SdkLoginConfig::Me()->isCvLoginEnabled;
    }
    void ReadyToStartMainGame() override { PlayFabHandler::Instance()->ReadyToStartMainGame(); }
};

const persistence::GameModule module(
    {.name = "AccountLogin",
     .registerServices = [] { DependencyResolver::Register<ui::IAccountLogin, AccountLogin>(); },
     .lateAnswers = {{platform::Cloud::KindOf("UpdateUserData"), &WriteManager::TakeLateAnswer}}});

}  // namespace
}  // namespace corvane::account
