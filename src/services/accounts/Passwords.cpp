#include "services/accounts/Passwords.h"

#include "engine/support/Crypto.h"
#include "services/Services.h"

namespace corvane::services {
namespace {

std::string Salted(const std::string& password, const std::string& salt) {
    return salt + ":" + engine::ToHex(engine::HashPassword(password, salt));
}

}  // namespace

std::string ProtectPassword(const std::string& password) { return Salted(password, NewSecret()); }

bool IsPassword(const std::string& password, const std::string& stored) {
    return engine::SecretsMatch(Salted(password, stored.substr(0, stored.find(':'))), stored);
}

}  // namespace corvane::services
