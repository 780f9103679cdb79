/*
 * Sends the PlayFab logins and fills the shared player cache from their answers. The login methods
 * differ only in the call and the request they build; `LogIn` adds the common members and sends.
 * An accepted answer passes through `CatchInfoAfterLogin` before the caller's `success` runs, so
 * the callback can already read the new player from the cache. The builders outside the unnamed
 * namespace are open to code beyond this class, which keeps the members and checks of such
 * requests the same everywhere they are used.
 */
#include "game/account/public/Authentication.h"

#include "platform/device/Device.h"

namespace corvane::account {
namespace {

using backend::BackendCall;
using backend::PlayFabDataCache;
using platform::Cloud;
using platform::Device;

// Empties the cache before filling it, so that nothing of the previous player survives beside the
// new id. The id and the login time stand at the top of the answer, the username and the profile
// in its combined info.
LoginSuccess CatchInfoAfterLogin(const Json& result) {
    auto& cache = backend::LoggedInPlayer();
    const Json& info = result["InfoResultPayload"];
    cache.CleanCachedInfo();
    cache.CurrentPlayerId = result["PlayFabId"].AsString();
    cache.LastLoginTime = DateTime::TryParse(result["LastLoginTime"].AsString());
    cache.Username = info["AccountInfo"]["Username"].AsString();
    cache.PlayerProfileInfo = ProfileOf(info);
    return {cache.CurrentPlayerId};
}

// `request` is a copy, so the members added here do not reach the caller's object. `CreateAccount`
// has PlayFab create a player for a device or custom id that it has not seen, so a first launch
// needs no separate registration.
bool LogIn(BackendCall call, Json request, OnLogin success, OnFailure failure) {
    request["TitleId"] = Cloud::TitleId();
    request["CreateAccount"] = true;
    const auto onFailure = [failure](const backend::ErrorInfo& error) {
        // A refused login leaves an earlier session open, and that player's uploads must go on.
        if (!Cloud::IsClientLoggedIn()) backend::LoggedInPlayer().CleanCachedInfo();
        failure(error);
    };
    return call.AllowBeforeLogin().Send(
        request, [success](const Json& result) { success(CatchInfoAfterLogin(result)); },
        onFailure);
}

}  // namespace

// The profile goes back to text because the parser takes text. One that cannot be read gives a
// default model, so it does not turn an accepted login into a failure.
backend::PlayerProfileModel ProfileOf(const Json& combinedInfo) {
    return TryFromJsonText<backend::PlayerProfileModel>(combinedInfo["PlayerProfile"].Dump())
        .value_or(backend::PlayerProfileModel{});
}

BackendCall CallWithCredentials(const char* name, const std::string& username,
                                const std::string& password,
                                const std::optional<std::string>& email) {
    // An `email` of `nullopt` skips the address check, as the login by username does; one that is
    // present but empty is still checked.
    return BackendCall(name)
        .Require(PlayFabDataCache::IsValidUserName(username),
                 "Username is invalid, it must be 3 to 20 character long and only Alphanumeric "
                 "value is allowed.")
        .Require(!email || PlayFabDataCache::IsValidEmail(*email),
                 "Please enter valid EMail address.")
        .Require(PlayFabDataCache::IsStrongPassword(password), "Please use strong password.");
}

Json AndroidDeviceRequest(const std::string& id) {
    return Json::Object({{"AndroidDeviceId", id},
                         {"AndroidDevice", Device::Model()},
                         {"OS", Device::OperatingSystem()}});
}

Json IOSDeviceRequest(const std::string& id) {
    return Json::Object(
        {{"DeviceId", id}, {"DeviceModel", Device::Model()}, {"OS", Device::OperatingSystem()}});
}

BackendCall CallOnIOS(const char* name, const std::string& idOrToken) {
    return BackendCall(name)
        .Require(std::string_view(Device::kPlatform) == "iOS", "Platform is not supported.")
        .RequireText(idOrToken, "Empty Unique ID is not allowed...");
}

bool Authentication::LoginWithAndroidId(const std::string& id, OnLogin success, OnFailure failure) {
    return LogIn(BackendCall("LoginWithAndroidDeviceID"), AndroidDeviceRequest(id), success,
                 failure);
}

bool Authentication::LoginWithIOSId(const std::string& id, OnLogin success, OnFailure failure) {
    return LogIn(CallOnIOS("LoginWithIOSDeviceID", id), IOSDeviceRequest(id), success, failure);
}

bool Authentication::LoginWithCustomId(const std::string& id, OnLogin success, OnFailure failure) {
    return LogIn(
        BackendCall("LoginWithCustomID").RequireText(id, "Empty Custom Id is not allowed..."),
        Json::Object({{"CustomId", id}}), success, failure);
}

bool Authentication::LoginWithFacebook(const std::string& token, OnLogin success,
                                       OnFailure failure) {
    return LogIn(
        BackendCall("LoginWithFacebook").RequireText(token, "An access token is required."),
        Json::Object({{"AccessToken", token}}), success, failure);
}

bool Authentication::LoginWithUsernameAndPassword(const std::string& username,
                                                  const std::string& password, OnLogin success,
                                                  OnFailure failure) {
    return LogIn(CallWithCredentials("LoginWithPlayFab", username, password, std::nullopt),
                 Json::Object({{"Username", username}, {"Password", password}}), success, failure);
}

// Empties the cache without asking for an open session, unlike a refused login, because the
// credentials have just been dropped. Tokens held by the login calls are not touched here.
void Authentication::Logout() {
    Cloud::ForgetAllCredentials();
    backend::LoggedInPlayer().CleanCachedInfo();
}

}  // namespace corvane::account
