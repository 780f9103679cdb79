#include "platform/http/KeptRequest.h"

#include <algorithm>

#include "engine/support/Clock.h"
#include "engine/support/Crypto.h"
#include "engine/support/Format.h"
#include "engine/support/Json.h"
#include "engine/support/Preferences.h"
#include "engine/support/Random.h"
#include "engine/support/Strings.h"

namespace corvane::platform {
namespace {

using engine::Json;
using engine::Preferences;

/// Begins an id that holds the time it was made.
constexpr std::string_view kDatedId = "t";

std::string KeyOf(const std::string& kind) { return "KeptRequest " + kind; }

/// Under the id, which a request sent anew never shares.
std::string FingerprintOf(const std::string& id, const std::string& asks) {
    return engine::ToHex(engine::Sha256(id + "\n" + asks));
}

}  // namespace

std::string KeptRequest::NewId() {
    const std::int64_t now = engine::Clock::UtcNow().UnixSeconds();
    return engine::Format("{0}{1}-{2}", kDatedId, now,
                          engine::ToHex(engine::Random::SecureBytes(16)));
}

std::optional<std::int64_t> KeptRequest::AgeOf(std::string_view id) {
    if (!id.starts_with(kDatedId)) return std::nullopt;
    id.remove_prefix(kDatedId.size());
    const auto made = engine::ParseInt64(id.substr(0, id.find('-')));
    if (!made) return std::nullopt;
    return std::max<std::int64_t>(engine::Clock::UtcNow().UnixSeconds() - *made, 0);
}

HttpHeaders KeptRequest::HeadersFor(const std::string& id) {
    HttpHeaders headers{{kRequestIdHeader, id}};
    if (const auto age = AgeOf(id)) headers.emplace_back(kRequestAgeHeader, std::to_string(*age));
    return headers;
}

std::string KeptRequest::IdFor(const std::string& kind, const std::string& asks) {
    const Json kept = Json::TryParse(Preferences::GetString(KeyOf(kind))).value_or(Json());
    std::string id = kept["id"].AsString();
    if (!id.empty() && engine::SecretsMatch(kept["asks"].AsString(), FingerprintOf(id, asks)))
        return id;
    std::string fresh = NewId();
    Preferences::SetString(
        KeyOf(kind), Json::Object({{"id", fresh}, {"asks", FingerprintOf(fresh, asks)}}).Dump());
    return fresh;
}

void KeptRequest::Answered(const std::string& kind, const std::string& id) {
    const Json kept = Json::TryParse(Preferences::GetString(KeyOf(kind))).value_or(Json());
    if (kept["id"].AsString() == id) Preferences::DeleteKey(KeyOf(kind));
}

}  // namespace corvane::platform
