#pragma once

#include "game/account/ErrorCodes.h"
#include "game/account/login/LoginHandler.h"
#include "game/backend/public/PlayFabDataCache.h"

namespace corvane::account {

/// One way of logging in. It reports to its handler exactly once for each `Execute`.
class LoginAPICall : public Tracked {
public:
    using LoginMethod = bool (*)(const std::string& id, OnLogin, OnFailure);

    explicit LoginAPICall(LoginHandler& handler) : handler(handler) {}
    virtual ~LoginAPICall() = default;

    void Execute(const Json& data);
    const std::string& TokenId() const { return tokenId; }
    virtual void ClearId() { tokenId.clear(); }

protected:
    virtual void Run(const Json& data) = 0;
    void Succeed(const LoginSuccess& result);
    void Fail(const backend::ErrorInfo& error) { handler.ExecutionFailed(error); }
    void Fail(ErrorCodes code, Json detail = {}) {
        Fail(GetErrorInfoForTheCode(code, {}, std::move(detail)));
    }
    void AfterDeviceLogin(Action<> next);

    LoginHandler& handler;
    std::string tokenId;
};

/// Logs in with the id that the data holds under a key, or else with the device's own.
class DeviceLogin : public LoginAPICall {
public:
    DeviceLogin(LoginHandler& handler, const char* dataKey, LoginMethod login)
        : LoginAPICall(handler), dataKey(dataKey), login(login) {}

private:
    void Run(const Json& data) override;

    const char* dataKey;
    LoginMethod login;
};

/// Links an outside identity to the current player, or moves to the player who already has it.
class SdkIdLogin : public LoginAPICall {
protected:
    struct Provider {
        AuthenticationType authType;
        backend::LoginIdentityProvider identity;
        LoginMethod login;
        bool (*link)(const std::string& id, bool isForceLink, backend::OnSuccess, OnFailure);
    };

    SdkIdLogin(LoginHandler& handler, Provider provider)
        : LoginAPICall(handler), provider(provider) {}

    /// Goes on with `tokenId`.
    void LoginOrLink(bool isAutomatic);

private:
    void LogIn();
    void OnLoginFailed(const backend::ErrorInfo& error);
    void OnLinkFailed(const backend::ErrorInfo& error);
    void OnAccepted(const LoginSuccess& result);

    Provider provider;
};

/// With the social network's access token, asking for one if need be.
class PlayFabFacebookIdLogin : public SdkIdLogin {
public:
    explicit PlayFabFacebookIdLogin(LoginHandler& handler);
    void ClearId() override;

private:
    void Run(const Json& data) override;
};

/// With the enciphered id of an account.
class PlayFabCorvaneIdLogin : public SdkIdLogin {
public:
    explicit PlayFabCorvaneIdLogin(LoginHandler& handler);

private:
    void Run(const Json& data) override;
};

}  // namespace corvane::account
