#pragma once

#include "game/account/public/AccountSignals.h"
#include "game/backend/public/BackendCall.h"
#include "game/backend/public/PlayFabDataCache.h"

namespace corvane::account {

using backend::OnFailure;
using OnLogin = engine::Action<const LoginSuccess&>;

/// Every way of logging in to the backend. A success fills `PlayFabDataCache`. As with any
/// `BackendCall`, false means that nothing was sent and nobody is called back.
class Authentication {
public:
    static bool LoginWithAndroidId(const std::string& id, OnLogin success, OnFailure failure);
    static bool LoginWithIOSId(const std::string& id, OnLogin success, OnFailure failure);
    /// Also serves the account id, which the backend knows as a custom id.
    static bool LoginWithCustomId(const std::string& id, OnLogin success, OnFailure failure);
    static bool LoginWithFacebook(const std::string& token, OnLogin success, OnFailure failure);
    static bool LoginWithUsernameAndPassword(const std::string& username,
                                             const std::string& password, OnLogin success,
                                             OnFailure failure);
    static void Logout();
};

/// Empty if the answer holds none.
backend::PlayerProfileModel ProfileOf(const engine::Json& combinedInfo);

/// A call that is refused unless the name, the password and the address, if any, are well formed.
backend::BackendCall CallWithCredentials(const char* name, const std::string& username,
                                         const std::string& password,
                                         const std::optional<std::string>& email);

/// The members by which the backend knows a device, and the call that is refused on other systems.
engine::Json AndroidDeviceRequest(const std::string& id);
engine::Json IOSDeviceRequest(const std::string& id);
backend::BackendCall CallOnIOS(const char* name, const std::string& idOrToken);

}  // namespace corvane::account
