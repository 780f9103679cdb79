#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Callback.h"
#include "engine/support/Json.h"

namespace corvane::platform {

/// How the social network answered.
struct SocialAnswer {
    std::optional<std::string> error{};
    bool isCancelled = false;
    engine::Json data{};
};

/// A request from the player to their friends.
struct AppRequestOptions {
    std::string title{};
    std::string message{};
    std::string data{};
};

/// What a social network's own library does. Every call is answered once, later.
class SocialSdk {
public:
    /// Gets nothing if the library itself had no answer.
    using Done = engine::Action<const std::optional<SocialAnswer>&>;

    virtual ~SocialSdk() = default;

    virtual void Init(engine::Action<> done) = 0;
    virtual void LogIn(const std::vector<std::string>& readPermissions, Done done) = 0;
    virtual void LogOut() = 0;
    /// Both are empty while nobody is logged in.
    virtual std::string AccessToken() const = 0;
    virtual std::string UserId() const = 0;
    virtual void Query(const std::string& method, const std::string& path, Done done) = 0;
    virtual void AppRequest(const AppRequestOptions& options, Done done) = 0;
};

}  // namespace corvane::platform
