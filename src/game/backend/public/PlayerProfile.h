#pragma once

#include "game/backend/public/PlayFabDataCache.h"

namespace corvane::backend {

/// Profiles and friends on the backend. See `BackendCall`.
class PlayerProfile {
public:
    static bool UpdatePlayersTitleDisplayName(const std::string& displayName, OnSuccess success,
                                              OnFailure failure);
    /// `success` is told whether the friendship is new.
    static bool AddFriend(const std::string& friendId, PlayerIdTypes idType, Action<bool> success,
                          OnFailure failure);
    static bool RetrieveFriendList(bool includeFacebookFriends, OnData success, OnFailure failure);
};

}  // namespace corvane::backend
