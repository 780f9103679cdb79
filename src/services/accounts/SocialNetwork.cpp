#include "services/accounts/SocialNetwork.h"

#include "engine/support/Strings.h"
#include "services/accounts/Passwords.h"
#include "services/cloud/Call.h"

namespace corvane::services {
namespace {

constexpr std::size_t kUserIdBytes = 8;
constexpr int kPasswordFailuresPerUser = 10;
constexpr int kPasswordFailuresPerAddress = 50;

const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS socialUsers (id TEXT PRIMARY KEY, name TEXT UNIQUE COLLATE NOCASE, password TEXT);
    CREATE TABLE IF NOT EXISTS socialTokens (token TEXT PRIMARY KEY, user TEXT NOT NULL);)");

/// A name's first login makes its user, with that password.
HttpResponse LogIn(const Exchange& exchange) {
    Database& database = exchange.services.database;
    const Call call{exchange.services, database, exchange.Body()};
    const std::string name = engine::Trim(call.Text("name"));
    const std::string password = call.OptionalText("password");
    Attempts& failures = exchange.services.failedLogins;
    const std::string byUser = "social " + engine::ToLower(name);
    const std::string byAddress = Attempts::AddressKey(exchange.request.peer);
    if (failures.IsBlocked(byUser, kPasswordFailuresPerUser) ||
        failures.IsBlocked(byAddress, kPasswordFailuresPerAddress)) {
        Refuse(Code::APIClientRequestRateLimitExceeded,
               "Too many wrong passwords. Please try again later.");
    }

    const Json user = database.Row("SELECT id, password FROM socialUsers WHERE name = ?1", {name});
    const std::string id = user["id"].AsString(NewSecret(kUserIdBytes));
    if (user.IsNull()) {
        const std::string stored = ProtectPassword(password);
        database.Run("INSERT INTO socialUsers VALUES (?1, ?2, ?3)", {id, name, stored});
    } else if (!IsPassword(password, user["password"].AsString())) {
        failures.Fail(byUser);
        failures.Fail(byAddress);
        Refuse(Code::InvalidUsernameOrPassword, "The password is wrong.");
    }
    const std::string token = NewSecret();
    database.Run("INSERT INTO socialTokens VALUES (?1, ?2)", {Fingerprint(token), id});
    return JsonResponse(Json::Object({{"id", id}, {"name", name}, {"accessToken", token}}));
}

const Route route("POST", "/social/login", &LogIn,
                  [](const Exchange& exchange) { return SenderOf(exchange); });

}  // namespace

std::string SocialUserOf(Database& database, const std::string& accessToken) {
    return database
        .Value("SELECT user FROM socialTokens WHERE token = ?1", {Fingerprint(accessToken)})
        .AsString();
}

}  // namespace corvane::services
