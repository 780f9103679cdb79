#pragma once

#include "platform/social/SocialSdk.h"

namespace corvane::platform {

/// The social network of the game's own services. Its users have a name and a password, and no
/// friends. The login is kept between launches.
class SimulatedSocialSdk : public SocialSdk {
public:
    static SimulatedSocialSdk& Me();

    /// Raised when a login needs its dialog, which ends it with `Submit` or `Cancel`.
    engine::Event<> dialogRequested;
    /// `done` gets the reason for a refusal, after which the dialog may try again.
    void Submit(const std::string& name, const std::string& password,
                engine::Action<const std::optional<std::string>&> done);
    void Cancel();

    void Init(engine::Action<> done) override;
    void LogIn(const std::vector<std::string>& readPermissions, Done done) override;
    void LogOut() override;
    std::string AccessToken() const override { return user["accessToken"].AsString(); }
    std::string UserId() const override { return user["id"].AsString(); }
    void Query(const std::string& method, const std::string& path, Done done) override;
    void AppRequest(const AppRequestOptions& options, Done done) override;

private:
    engine::Json user;
    Done pendingLogin;
};

}  // namespace corvane::platform
