#include "services/files/RemoteValues.h"

#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Random.h"
#include "platform/http/Network.h"

namespace corvane::services {
namespace {

constexpr const char* kKeysFile = "account-keys.json";
constexpr std::size_t kKeyBytes = 12;  // sixteen characters of Base64
constexpr const char* kStoringKey = "DataStoringEncryptionKey";

const Schema schema("CREATE TABLE IF NOT EXISTS accountKeys (name TEXT PRIMARY KEY, value TEXT);");

Json NewKey() { return engine::ToBase64(engine::Random::SecureBytes(kKeyBytes)); }

Json NewKeys() {
    return Json::Object({{"CvLoginEncryptionKey", NewKey()}, {kStoringKey, NewKey()}});
}

/// Services that share a server's database share its keys too: the first to need them stores
/// them, its folder's own if it has them.
Json SharedKeys(Services& services) {
    const auto stored = [&] {
        Json keys = Json::Object();
        for (const Json& row : services.database.Rows("SELECT name, value FROM accountKeys")) {
            keys[row["name"].AsString()] = row["value"];
        }
        return keys;
    };
    if (Json keys = stored(); keys.Size() > 0) return keys;
    // Anything there but the file is damage, never a sign that new keys are due.
    const bool hasFile = engine::IsThere(services.folder + "/" + kKeysFile);
    const Json keys = hasFile ? services.OperatorFile(kKeysFile) : NewKeys();
    for (const auto& [name, value] : keys.Members()) {
        services.database.Run("INSERT OR IGNORE INTO accountKeys VALUES (?1, ?2)", {name, value});
    }
    return stored();
}

Json OwnKeys(Services& services) {
    if (services.database.IsShared()) return SharedKeys(services);
    const std::string path = services.folder + "/" + kKeysFile;
    if (!engine::IsThere(path)) engine::WriteFile(path, NewKeys().Dump(2));
    return services.OperatorFile(kKeysFile);
}

/// Only the key that the game enciphers its account fields with leaves the services: the other
/// would let anyone make an account's custom id.
Json PublicValues(Services& services) {
    Json values = RemoteValues(services);
    Json& data = values["EncryptionData"];
    Json record = data.IsString() ? Json::TryParse(data.AsString()).value_or(Json()) : data;
    if (record.IsObject() && record["EncryptionData"].IsObject()) {
        record["EncryptionData"].Remove(kStoringKey);
        data = data.IsString() ? Json(record.Dump()) : record;
    }
    return values;
}

const Route values("GET", "/config", [](const Exchange& exchange) {
    return JsonResponse(PublicValues(exchange.services));
});

// The game's reachability probe tells only that the services answer: a damaged database must not
// take a player's game offline.
const Route probe("GET", platform::Network::kProbePath, [](const Exchange&) {
    return JsonResponse(Json::Object({{"status", "OK"}}));
});

/// For an operator's monitoring: healthy only while the database answers.
const Route health("GET", "/health", [](const Exchange& exchange) {
    exchange.services.database.Value("SELECT count(*) FROM sqlite_master");
    return JsonResponse(Json::Object({{"status", "OK"}}));
});

}  // namespace

Json RemoteValues(Services& services) {
    Json values = services.OperatorFile("remote-config.json");
    if (!values.Contains("EncryptionData")) {
        values["EncryptionData"] = Json::Object({{"EncryptionData", OwnKeys(services)}});
    }
    return values;
}

}  // namespace corvane::services
