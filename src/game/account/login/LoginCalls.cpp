/*
 * Carries out one login attempt for each way of logging in and reports the outcome to the
 * `LoginHandler`. `Execute` checks the network and passes the data to `Run`; a device login then
 * logs in directly, while the other two obtain a `tokenId` and go on to `LoginOrLink`. That either
 * logs in with the token or links it to the current player, and a refused link can still turn into
 * a login. The calls share the player cache, whose `accountDataStatus` decides whether a device
 * login has to come first.
 */
#include "game/account/login/LoginCalls.h"

#include "game/account/login/AccountManagement.h"
#include "platform/device/Device.h"
#include "platform/http/Network.h"
#include "platform/social/FBService.h"

namespace corvane::account {
namespace {

using backend::AccountDataStatus;
using backend::ErrorInfo;
using backend::LoginIdentityProvider;
using backend::PlayFabDataCache;
using platform::CloudErrorCode;
using platform::FBService;

bool IsAutomatic(const Json& data) { return data[kIsAutoLoggingIn].AsBool(); }

}  // namespace

void LoginAPICall::Execute(const Json& data) {
    platform::Network::IsReachable() ? Run(data) : Fail(ErrorCodes::NoInternet);
}

// The status falls back to `LoggedIn` only for a first login or a change of player. If the save
// belongs to player A, logging in as A again keeps the status, while logging in as B resets it and
// the save has to be settled anew.
void LoginAPICall::Succeed(const LoginSuccess& result) {
    // A save that was settled with this very player's cloud stays so.
    AccountDataStatus& status = backend::LoggedInPlayer().accountDataStatus;
    if (status == AccountDataStatus::NotLoggedIn ||
        result.playerId != persistence::GameDataManager::PlayerId()) {
        status = AccountDataStatus::LoggedIn;
    }
    // Has to follow the status change: this may run a held-back login, which would start another
    // device login if it still found `NotLoggedIn`.
    handler.ExecutionSuccessful(result);
}

void LoginAPICall::AfterDeviceLogin(Action<> next) {
    // Stored before the login starts, because the handler takes it up on success and drops it on
    // failure, and either may come before `LoginOrLink` returns.
    handler.nextLogin = std::move(next);
    handler.LoginOrLink(LoginAPIs::FrictionLess, {});
}

void DeviceLogin::Run(const Json& data) {
    const std::string given = data[dataKey].AsString();
    const std::string id = IsBlank(given) ? platform::Device::UniqueIdentifier() : given;
    const bool isSent = login(id, {this, [this](const LoginSuccess& result) { Succeed(result); }},
                              {this, [this](const ErrorInfo& error) { Fail(error); }});
    // When nothing was sent, neither callback runs, so the failure has to be reported here or the
    // attempt would never end.
    if (!isSent) Fail(ErrorCodes::NotExecuted);
}

// A player who picks an identity before any login passes through here twice. The first pass starts
// the device login and holds the token back; the second finds a status other than `NotLoggedIn`
// and links the token to the player just logged in. An automatic login skips the device step.
void SdkIdLogin::LoginOrLink(bool isAutomatic) {
    if (IsBlank(tokenId)) return Fail(ErrorCodes::EmptyToken);
    const auto& cache = backend::LoggedInPlayer();
    if (cache.accountDataStatus == AccountDataStatus::NotLoggedIn && !isAutomatic) {
        // Held back meanwhile: if the device login fails, the player is not logged in with it.
        const auto goOn = [this, token = std::exchange(tokenId, {})] {
            tokenId = token;
            LoginOrLink(false);
        };
        return AfterDeviceLogin({this, goOn});
    }
    // `IsLinked` is asked about the kind of identity, not about this token. Logging in lets the
    // backend decide which player the token belongs to.
    if (!cache.IsPlayerLoggedIn() || cache.IsLinked(provider.identity)) return LogIn();

    // The answer to a link names no player, so the id is noted when the link is sent.
    const LoginSuccess linked{cache.CurrentPlayerId};
    const bool isSent =
        provider.link(tokenId, false, {this, [this, linked] { OnAccepted(linked); }},
                      {this, &SdkIdLogin::OnLinkFailed});
    if (!isSent) Fail(ErrorCodes::NotExecuted);
}

void SdkIdLogin::LogIn() {
    const bool isSent = provider.login(tokenId, {this, &SdkIdLogin::OnAccepted},
                                       {this, &SdkIdLogin::OnLoginFailed});
    if (!isSent) Fail(ErrorCodes::NotExecuted);
}

void SdkIdLogin::OnLoginFailed(const ErrorInfo& error) {
    // A token that the backend no longer takes would fail at every launch.
    Is(error, CloudErrorCode::InvalidFacebookToken) ? ClearId() : tokenId.clear();
    Fail(error);
}

// An identity that another player holds leads to that player: a social account when it is claimed
// as an account, an account id when it is claimed as an identifier.
void SdkIdLogin::OnLinkFailed(const ErrorInfo& error) {
    const bool isSocial = provider.identity != LoginIdentityProvider::Custom;
    const CloudErrorCode claimed = isSocial ? CloudErrorCode::LinkedAccountAlreadyClaimed
                                            : CloudErrorCode::LinkedIdentifierAlreadyClaimed;
    // The token must still be held here, as `LogIn` sends it; it is cleared only once the link has
    // finally failed.
    if (Is(error, CloudErrorCode::AccountAlreadyLinked) || Is(error, claimed)) return LogIn();
    ClearId();
    if (!isSocial) {
        return Fail(ErrorCodes::LinkFailed, Json::Object({{"errorCode", error.Error},
                                                          {"errorMessage", error.ErrorMessage}}));
    }
    Fail(Is(error, CloudErrorCode::InvalidFacebookToken) ? ErrorCodes::InvalidToken
         : Is(error, CloudErrorCode::FacebookAPIError)   ? ErrorCodes::SocialLoginFailed
                                                         : ErrorCodes::LinkFailed,
         Json::Object({{"errorCode", static_cast<int>(platform::FBResultReasons::FailedWithError)},
                       {"errorMessage", error.ErrorMessage}}));
}

void SdkIdLogin::OnAccepted(const LoginSuccess& result) {
    // Set before `Succeed`, because the handler takes a type that is still `None` to be a device
    // login.
    handler.AuthTypeUsed = provider.authType;
    Succeed(result);
}

PlayFabFacebookIdLogin::PlayFabFacebookIdLogin(LoginHandler& handler)
    : SdkIdLogin(handler, {AuthenticationType::Facebook, LoginIdentityProvider::Facebook,
                           &Authentication::LoginWithFacebook, &AccountManagement::LinkFacbook}) {}

void PlayFabFacebookIdLogin::ClearId() {
    tokenId.clear();
    FBService::Me().Logout();
}

void PlayFabFacebookIdLogin::Run(const Json& data) {
    // The flag is copied out of `data`, which is only borrowed and may be gone by the time the
    // player has answered the Facebook dialog.
    const auto onConnected = [this, isAutomatic = IsAutomatic(data)] {
        tokenId = FBService::Me().AccessToken();
        LoginOrLink(isAutomatic);
    };
    const auto onRefused = [this](platform::FBResultReasons reason, const std::string& error) {
        tokenId.clear();
        Fail(ErrorCodes::SocialLoginFailed,
             Json::Object({{"reason", EnumName(reason)}, {"error", error}}));
    };
    if (FBService::Me().IsLoggedIn()) return onConnected();
    FBService::Me().Login({this, onConnected}, {this, onRefused});
}

PlayFabCorvaneIdLogin::PlayFabCorvaneIdLogin(LoginHandler& handler)
    : SdkIdLogin(handler, {AuthenticationType::CorvaneId, LoginIdentityProvider::Custom,
                           &Authentication::LoginWithCustomId, &AccountManagement::LinkCustomId}) {}

void PlayFabCorvaneIdLogin::Run(const Json& data) {
    const std::string id = data[kStoredCorvaneId].AsString();
    // Checked before `tokenId` is replaced, so a blank id fails without losing the one already
    // held.
    if (IsBlank(id)) return Fail(ErrorCodes::DataMissing);
    tokenId = id;
    LoginOrLink(IsAutomatic(data));
}

}  // namespace corvane::account
