/*
 * Picks the login call for a requested API and turns its outcome into signals. A call reports back
 * through `ExecutionSuccessful` or `ExecutionFailed`, which also send the analytics. `nextLogin`
 * joins two calls into one attempt: while it is set, the success of the device login starts the
 * held-back login instead of being announced. The calls live as long as the handler and keep their
 * tokens between attempts, which is what `HasToken` and the logouts work on.
 */
#include "game/account/login/LoginHandler.h"

#include "engine/support/Preferences.h"
#include "game/account/login/LoginCalls.h"
#include "game/analytics/public/AnalyticsSignals.h"

namespace corvane::account {
namespace {

constexpr const char* kTag = "LoginAPIs";
/// The first player who ever logged in on this install.
constexpr const char* kDeviceLinkedIdKey = "DeviceLinkedPlayFabId";

}  // namespace

LoginHandler::LoginHandler() {
    using enum LoginAPIs;
    calls[CustomIdLogin] =
        std::make_unique<DeviceLogin>(*this, "customId", &Authentication::LoginWithCustomId);
    calls[AndroidDeviceLogin] =
        std::make_unique<DeviceLogin>(*this, "androidId", &Authentication::LoginWithAndroidId);
    calls[iOSDeviceLogin] =
        std::make_unique<DeviceLogin>(*this, "UniqueIdForIOS", &Authentication::LoginWithIOSId);
    calls[FacebookLoginOrLink] = std::make_unique<PlayFabFacebookIdLogin>(*this);
    calls[CorvaneIdLogin] = std::make_unique<PlayFabCorvaneIdLogin>(*this);
}

LoginHandler::~LoginHandler() = default;

void LoginHandler::LoginOrLink(LoginAPIs api, const Json& data) {
    Log::Info(kTag, Format("Login or Link : {0}", EnumName(api)));
    // `FrictionLess` has no entry of its own and shares the Android device call.
    const auto call =
        calls.find(api == LoginAPIs::FrictionLess ? LoginAPIs::AndroidDeviceLogin : api);
    if (call == calls.end()) {
        throw std::invalid_argument(Format("API {0} has not been implemented yet.", EnumName(api)));
    }
    call->second->Execute(data);
}

void LoginHandler::Logout(LoginAPIs api) {
    // Cleared before the tokens are counted. With both Facebook and an account held, logging out
    // of Facebook leaves `isLoggedOutOfAll` false; logging out of the account afterwards makes it
    // true. `contains` keeps `calls[api]` from adding an empty entry.
    if (calls.contains(api)) calls[api]->ClearId();
    const bool isLoggedOutOfAll =
        !HasToken(LoginAPIs::FacebookLoginOrLink) && !HasToken(LoginAPIs::CorvaneIdLogin);
    const bool isOwnAccount =
        Preferences::GetString(kDeviceLinkedIdKey) == platform::Cloud::PlayerId();
    Fire(backend::LogoutSignal{isOwnAccount, isLoggedOutOfAll, api});
    // On the device's own account the save stays, and its deliveries with it.
    if (isLoggedOutOfAll && !isOwnAccount) Fire<backend::ResetUpgradeTimerSignal>();
}

void LoginHandler::LogoutPreviousAccountAPI(LoginAPIs current) {
    for (const auto& [api, call] : calls) {
        if (api != current) call->ClearId();
    }
}

bool LoginHandler::HasToken(LoginAPIs api) const {
    return calls.contains(api) && !calls.at(api)->TokenId().empty();
}

void LoginHandler::ExecutionSuccessful(const LoginSuccess& result) {
    if (AuthTypeUsed == AuthenticationType::None) AuthTypeUsed = AuthenticationType::Frictionless;
    // Written once and then left alone, so later logins by other players do not change whose
    // device this is.
    if (!Preferences::HasKey(kDeviceLinkedIdKey))
        Preferences::SetString(kDeviceLinkedIdKey, result.playerId);
    SendLoginAnalytics("login_successful", std::nullopt);
    // Emptied before it runs, so the second login finds no successor and its own success reaches
    // the signal below.
    if (const Action<> next = std::exchange(nextLogin, nullptr)) return next();
    Fire(LoginSuccess(result));
}

void LoginHandler::ExecutionFailed(const backend::ErrorInfo& error) {
    // Without this, a link held back for a failed device login would run after some later,
    // unrelated success.
    nextLogin = nullptr;
    Log::Warning(kTag, "Login failed with " + ToJson(error).Dump());
    Fire(backend::APIFailSignal{error.Error, error.ErrorMessage, error.ErrorDetail});
    SendLoginAnalytics("login_failed", error.ErrorMessage);
}

void LoginHandler::SendLoginAnalytics(const char* eventName,
                                      std::optional<std::string> reason) const {
    if (!clickedType) return;
    // The attributes are the picked type and then, for a failure only, the error message.
    analytics::SendAWSAnalytic event{eventName, {std::string(EnumName(*clickedType))}, {}};
    if (reason) event.attrib.push_back(*reason);
    Fire(std::move(event));
}

}  // namespace corvane::account
