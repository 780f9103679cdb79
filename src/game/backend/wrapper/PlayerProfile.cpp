/*
 * Wraps the calls for the display name and for friends, refusing a blank name or friend id before
 * anything is sent. The call that renames also keeps the shared player cache in step.
 */
#include "game/backend/public/PlayerProfile.h"

#include "game/backend/public/BackendCall.h"

namespace corvane::backend {
namespace {

constexpr const char* kNoFriend = "Empty Friend ID is not allowed.";

}  // namespace

bool PlayerProfile::UpdatePlayersTitleDisplayName(const std::string& displayName, OnSuccess success,
                                                  OnFailure failure) {
    // The cache takes the new name only after the server has accepted it, and before success runs,
    // so that callback already reads the new name.
    const auto remember = [success, displayName] {
        LoggedInPlayer().PlayerProfileInfo.DisplayName = displayName;
        success();
    };
    return BackendCall("UpdateUserTitleDisplayName")
        .RequireText(displayName, "Empty display name is not allowed.")
        .Send(Json::Object({{"DisplayName", displayName}}), remember, failure);
}

bool PlayerProfile::AddFriend(const std::string& friendId, PlayerIdTypes idType,
                              Action<bool> success, OnFailure failure) {
    const auto pass = [success](const Json& answer) { success(answer["Created"].AsBool()); };
    // The member's name depends on the kind of id: the one at index 1 in IdMember sends
    // "FriendUsername".
    return BackendCall("AddFriend")
        .RequireText(friendId, kNoFriend)
        .Send(Json::Object({{"Friend" + IdMember(idType), friendId}}), pass, failure);
}

bool PlayerProfile::RetrieveFriendList(bool includeFacebookFriends, OnData success,
                                       OnFailure failure) {
    return BackendCall("GetFriendsList")
        .Taking("Friends")
        .Send(Json::Object({{"IncludeFacebookFriends", includeFacebookFriends}}), success, failure);
}

}  // namespace corvane::backend
