#include "platform/cloud/Cloud.h"

#include "engine/support/Format.h"
#include "engine/support/Settings.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "platform/http/KeptRequest.h"

namespace corvane::platform {

using engine::Json;

namespace {

constexpr double kTimeoutSeconds = 20;

struct Session {
    std::string ticket;
    std::string playerId;
    std::string entityId;
    std::string entityType;
};

Session session;
int logoutCount = 0;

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

void Cloud::Call(std::string_view name, const Json& request, Success success, Failure failure,
                 const std::string& requestId) {
    const std::string endpoint = "/Client/" + std::string(name);
    HttpHeaders headers{{"Content-Type", "application/json"},
                        {"X-Authorization", session.ticket},
                        {"DEVICE_ID", Device::UniqueIdentifier()}};
    const HttpHeaders named =
        KeptRequest::HeadersFor(requestId.empty() ? KeptRequest::NewId() : requestId);
    headers.insert(headers.end(), named.begin(), named.end());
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
