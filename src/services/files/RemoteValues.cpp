#include "services/files/RemoteValues.h"

#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Random.h"
#include "platform/http/Network.h"

namespace corvane::services {
namespace {

constexpr const char* kKeysFile = "account-keys.json";
constexpr std::size_t kKeyBytes = 12;  // sixteen characters of Base64

Json NewKey() { return engine::ToBase64(engine::Random::SecureBytes(kKeyBytes)); }

Json OwnKeys(Services& services) {
    const std::string path = services.folder + "/" + kKeysFile;
    if (!engine::FileExists(path)) {
        const Json keys = Json::Object(
            {{"CvLoginEncryptionKey", NewKey()}, {"DataStoringEncryptionKey", NewKey()}});
        engine::WriteFile(path, keys.Dump(2));
    }
    return services.OperatorFile(kKeysFile);
}

const Route values("GET", "/config", [](const Exchange& exchange) {
    return JsonResponse(RemoteValues(exchange.services));
});

const Route probe("GET", platform::Network::kProbePath, [](const Exchange&) {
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
