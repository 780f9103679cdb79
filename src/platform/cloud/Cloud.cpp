#include "platform/cloud/Cloud.h"

#include <algorithm>

#include "engine/support/Clock.h"
#include "engine/support/Crypto.h"
#include "engine/support/Format.h"
#include "engine/support/Random.h"
#include "engine/support/Settings.h"
#include "engine/support/Strings.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"

namespace corvane::platform {

using engine::Json;

namespace {

constexpr double kTimeoutSeconds = 20;
/// Begins an id that holds the time it was made.
constexpr char kDatedId[] = "t";

struct Session {
    std::string ticket;
    std::string playerId;
    std::string entityId;
    std::string entityType;
};

Session session;
int logoutCount = 0;

std::string& NamedRequest() {
    thread_local std::string id;
    return id;
}

CloudError ErrorOf(const HttpResponse& response, const Json& envelope,
                   const std::string& endpoint) {
    if (response.result == HttpResult::ConnectionError) {
        return {CloudErrorCode::ConnectionError, response.error, endpoint};
    }
    if (!envelope["errorCode"].IsInteger()) {
        return {CloudErrorCode::ServiceUnavailable, "The service gave no usable answer.", endpoint};
    }
    return {static_cast<CloudErrorCode>(envelope["errorCode"].AsInt()),
            envelope["errorMessage"].AsString(), endpoint};
}

}  // namespace

std::string CloudError::GenerateErrorReport() const {
    return engine::Format("{0}: {1}", ApiEndpoint, ErrorMessage);
}

void Cloud::Call(std::string_view name, const Json& request, Success success, Failure failure) {
    const std::string endpoint = "/Client/" + std::string(name);
    const std::string id = NamedRequest().empty() ? NewRequestId() : NamedRequest();
    HttpHeaders headers{{"Content-Type", "application/json"},
                        {"X-Authorization", session.ticket},
                        {"DEVICE_ID", Device::UniqueIdentifier()},
                        {kRequestIdHeader, id}};
    if (const auto age = AgeOf(id)) headers.emplace_back(kRequestAgeHeader, std::to_string(*age));
    const auto answer = [=, logoutsBefore = logoutCount](const HttpResponse& response) {
        const Json envelope = Json::TryParse(response.body).value_or(Json());
        const Json& data = envelope["data"];
        if (!response.IsSuccess() || !data.IsObject())
            return failure(ErrorOf(response, envelope, endpoint));
        if (data.Contains("SessionTicket")) {
            if (logoutsBefore != logoutCount) {
                return failure(
                    {CloudErrorCode::NotAuthenticated, "Logged out meanwhile.", endpoint});
            }
            const Json& entity = data["EntityToken"]["Entity"];
            session = {data["SessionTicket"].AsString(), data["PlayFabId"].AsString(),
                       entity["Id"].AsString(), entity["Type"].AsString()};
        }
        success(data);
    };
    Http::Send(
        {"POST", endpoint, headers, request.IsNull() ? "{}" : request.Dump(), kTimeoutSeconds},
        answer);
}

Cloud::SameRequest::SameRequest(std::string id) : before(std::exchange(NamedRequest(), id)) {}

Cloud::SameRequest::~SameRequest() { NamedRequest() = std::move(before); }

std::string Cloud::NewRequestId() {
    const std::int64_t now = engine::Clock::UtcNow().UnixSeconds();
    return engine::Format("{0}{1}-{2}", kDatedId, now,
                          engine::ToHex(engine::Random::SecureBytes(16)));
}

std::optional<std::int64_t> Cloud::AgeOf(std::string_view requestId) {
    if (!requestId.starts_with(kDatedId)) return std::nullopt;
    requestId.remove_prefix(std::string_view(kDatedId).size());
    const auto made = engine::ParseInt64(requestId.substr(0, requestId.find('-')));
    if (!made) return std::nullopt;
    return std::max<std::int64_t>(engine::Clock::UtcNow().UnixSeconds() - *made, 0);
}

bool Cloud::IsClientLoggedIn() { return !session.ticket.empty(); }

std::string Cloud::PlayerId() { return session.playerId; }

std::string Cloud::EntityId() { return session.entityId; }

std::string Cloud::EntityType() { return session.entityType; }

void Cloud::ForgetAllCredentials() {
    session = {};
    ++logoutCount;
}

std::string Cloud::TitleId() { return engine::Settings::Get("Cloud_TitleId", "ZIVODUV"); }

}  // namespace corvane::platform
