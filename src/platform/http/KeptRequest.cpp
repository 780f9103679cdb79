#include "platform/http/KeptRequest.h"

#include "engine/support/Crypto.h"
#include "engine/support/Json.h"
#include "engine/support/Preferences.h"
#include "platform/cloud/Cloud.h"

namespace corvane::platform {
namespace {

using engine::Json;
using engine::Preferences;

std::string KeyOf(const std::string& kind) { return "KeptRequest " + kind; }

/// Under the id, which a request sent anew never shares.
std::string FingerprintOf(const std::string& id, const std::string& asks) {
    return engine::ToHex(engine::Sha256(id + "\n" + asks));
}

}  // namespace

std::string KeptRequest::IdFor(const std::string& kind, const std::string& asks) {
    const Json kept = Json::TryParse(Preferences::GetString(KeyOf(kind))).value_or(Json());
    std::string id = kept["id"].AsString();
    if (!id.empty() && engine::SecretsMatch(kept["asks"].AsString(), FingerprintOf(id, asks)))
        return id;
    std::string fresh = Cloud::NewRequestId();
    Preferences::SetString(
        KeyOf(kind), Json::Object({{"id", fresh}, {"asks", FingerprintOf(fresh, asks)}}).Dump());
    return fresh;
}

void KeptRequest::Answered(const std::string& kind, const std::string& id) {
    const Json kept = Json::TryParse(Preferences::GetString(KeyOf(kind))).value_or(Json());
    if (kept["id"].AsString() == id) Preferences::DeleteKey(KeyOf(kind));
}

}  // namespace corvane::platform
