#pragma once

#include "game/backend/public/BackendTypes.h"

namespace corvane::account {

/// Links identities to the player who is logged in, and takes them off again; the cached profile
/// follows. See `BackendCall` for what the answers mean.
class AccountManagement {
public:
    using Id = const std::string&;
    using OnSuccess = backend::OnSuccess;
    using OnFailure = backend::OnFailure;

    /// `isForceLink` takes the identity away from another player who has it.
    static bool LinkAndroidDeviceId(bool isForceLink, OnSuccess success, OnFailure failure);
    /// Also serves the account id.
    static bool LinkCustomId(Id id, bool isForceLink, OnSuccess success, OnFailure failure);
    static bool LinkFacbook(Id token, bool isForceLink, OnSuccess success, OnFailure failure);

    static bool UnlinkAndroidDeviceId(Id id, OnSuccess success, OnFailure failure);

    static bool AddUsernamePassword(Id username, Id email, Id password, OnSuccess success,
                                    OnFailure failure);
    /// A blank id stands for the current player.
    static bool RetrievePlayerCombinedInfo(Id playerId, backend::OnData success, OnFailure failure);
};

}  // namespace corvane::account
