/*
 * Sends the requests that link and unlink ways to log in, add a username and password, and fetch a
 * player's combined info. Linking and unlinking go through ChangeLinks, which fetches the info
 * again after a success so that the cached profile shows the new links. The bool returned is that
 * of Send, while the outcome arrives in the callbacks.
 */
#include "game/account/login/AccountManagement.h"

#include "game/account/public/Authentication.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "platform/device/Device.h"

namespace corvane::account {
namespace {

using backend::BackendCall;
using backend::OnSuccess;
using backend::PlayFabDataCache;

bool ChangeLinks(const BackendCall& call, const Json& request, OnSuccess success,
                 OnFailure failure) {
    // The caller's success runs before the refresh is requested, so it must not count on the cache
    // showing the change yet.
    const auto onChanged = [success] {
        success();
        AccountManagement::RetrievePlayerCombinedInfo("", {}, {});
    };
    return call.Send(request, onChanged, failure);
}

// Takes the request by value, since it adds ForceLink to its own copy.
bool Link(const BackendCall& call, Json request, bool isForceLink, OnSuccess success,
          OnFailure failure) {
    request["ForceLink"] = isForceLink;
    return ChangeLinks(call, request, success, failure);
}

BackendCall CallWithId(const char* name, const std::string& id) {
    return BackendCall(name).RequireText(id, "An empty id or token is not allowed.");
}

// `member` is the JSON name under which this call expects the id, such as "AndroidDeviceId" for
// UnlinkAndroidDeviceID.
bool Unlink(const char* name, const char* member, const std::string& id, OnSuccess success,
            OnFailure failure) {
    return ChangeLinks(CallWithId(name, id), Json::Object({{member, id}}), success, failure);
}

}  // namespace

bool AccountManagement::LinkAndroidDeviceId(bool isForceLink, OnSuccess success,
                                            OnFailure failure) {
    return Link(BackendCall("LinkAndroidDeviceID"),
                AndroidDeviceRequest(platform::Device::UniqueIdentifier()), isForceLink, success,
                failure);
}

bool AccountManagement::LinkCustomId(Id id, bool isForceLink, OnSuccess success,
                                     OnFailure failure) {
    return Link(CallWithId("LinkCustomID", id), Json::Object({{"CustomId", id}}), isForceLink,
                success, failure);
}

bool AccountManagement::LinkFacbook(Id token, bool isForceLink, OnSuccess success,
                                    OnFailure failure) {
    return Link(CallWithId("LinkFacebookAccount", token), Json::Object({{"AccessToken", token}}),
                isForceLink, success, failure);
}

bool AccountManagement::UnlinkAndroidDeviceId(Id id, OnSuccess success, OnFailure failure) {
    return Unlink("UnlinkAndroidDeviceID", "AndroidDeviceId", id, success, failure);
}

// Does not pass through ChangeLinks, so the cached profile is not refreshed afterwards.
bool AccountManagement::AddUsernamePassword(Id username, Id email, Id password, OnSuccess success,
                                            OnFailure failure) {
    return CallWithCredentials("AddUsernamePassword", username, password, email)
        .Send(Json::Object({{"Username", username}, {"Email", email}, {"Password", password}}),
              success, failure);
}

bool AccountManagement::RetrievePlayerCombinedInfo(Id playerId, backend::OnData success,
                                                   OnFailure failure) {
    const auto onAnswer = [success](const Json& answer) {
        auto& cache = backend::LoggedInPlayer();
        const Json& info = answer["InfoResultPayload"];
        // The cache describes the logged-in player alone, so info about somebody else goes only to
        // `success`. The ids are compared when the answer arrives: if the player has changed
        // meanwhile, the late answer leaves the new player's cache as it is.
        if (answer["PlayFabId"].AsString() == cache.CurrentPlayerId) {
            cache.PlayerProfileInfo = ProfileOf(info);
            // Emptied first, so that keys the server no longer sends do not linger.
            cache.TitleData.clear();
            for (const auto& [key, text] : info["TitleData"].Members())
                cache.TitleData[key] = text.AsString();
        }
        success(info);
    };
    // A blank id stands for the logged-in player, as in the refresh after a link change.
    const std::string id = IsBlank(playerId) ? backend::LoggedInPlayer().CurrentPlayerId : playerId;
    return BackendCall("GetPlayerCombinedInfo")
        .Send(Json::Object({{"PlayFabId", id}}), onAnswer, failure);
}

}  // namespace corvane::account
