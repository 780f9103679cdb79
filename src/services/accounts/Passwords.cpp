#include "services/accounts/Passwords.h"

#include "engine/support/Crypto.h"
#include "services/Services.h"

namespace corvane::services {
namespace {

/// The hash is slow on purpose, so it is made outside the request's transaction, which then runs
/// again and finds it.
std::string Salted(const std::string& password, const std::string& salt) {
    const std::string key = "hash:" + salt + ":" + password;
    const auto found = RequestMemo().find(key);
    if (found != RequestMemo().end()) return found->second;
    throw SlowWork{[=] {
        RequestMemo()[key] = salt + ":" + engine::ToHex(engine::HashPassword(password, salt));
    }};
}

}  // namespace

std::string ProtectPassword(const std::string& password) {
    const auto [salt, isNew] = RequestMemo().try_emplace("salt:" + password, NewSecret());
    return Salted(password, salt->second);
}

bool IsPassword(const std::string& password, const std::string& stored) {
    return engine::SecretsMatch(Salted(password, stored.substr(0, stored.find(':'))), stored);
}

}  // namespace corvane::services
