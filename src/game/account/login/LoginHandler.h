#pragma once

#include <map>
#include <memory>

#include "game/account/public/Authentication.h"
#include "game/core/Core.h"

namespace corvane::account {

class LoginAPICall;
using backend::AuthenticationType;
using backend::LoginAPIs;

/// The preference, and the member of a login's data, that holds the enciphered account id.
inline constexpr char kStoredCorvaneId[] = "StoredCorvaneId";
/// The member that marks the login at launch.
inline constexpr char kIsAutoLoggingIn[] = "IsAutoLoggingIn";

/// The one way in to the backend: by the device, the social network or an account. Each attempt
/// ends in one `LoginSuccess` or one `APIFailSignal`.
class LoginHandler : public Tracked {
public:
    LoginHandler();
    ~LoginHandler();

    /// Throws for an API that has no call.
    void LoginOrLink(LoginAPIs api, const Json& data);
    /// Drops one identity. The backend session stays; what follows is up to `LogoutSignal`.
    void Logout(LoginAPIs api);
    /// Drops every identity but this one.
    void LogoutPreviousAccountAPI(LoginAPIs current);
    /// Whether that call holds a token or an id.
    bool HasToken(LoginAPIs api) const;

    /// How the present session was obtained.
    AuthenticationType AuthTypeUsed = AuthenticationType::None;
    /// What the player picked in the login popup; logins are reported only once they have.
    std::optional<AuthenticationType> clickedType;

private:
    friend class LoginAPICall;

    void ExecutionSuccessful(const LoginSuccess& result);
    void ExecutionFailed(const backend::ErrorInfo& error);
    void SendLoginAnalytics(const char* eventName, std::optional<std::string> reason) const;

    std::map<LoginAPIs, std::unique_ptr<LoginAPICall>> calls;
    /// Runs once the device login that it waits for has succeeded.
    Action<> nextLogin;
};

}  // namespace corvane::account
