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

/// A call that only reads (or opens a session) is asked afresh each time; any other one may change
/// something on the services.
bool IsReading(std::string_view name) {
    for (const std::string_view reading : {"Get", "Retrieve", "Search", "Login"}) {
        if (name.starts_with(reading)) return true;
    }
    return false;
}

/// What names the request among those that wait for answers: its path, and a function's name.
std::string KindOf(const std::string& endpoint, const Json& request) {
    const Json& function = request["FunctionName"];
    return function.IsString() ? endpoint + "/" + function.AsString() : endpoint;
}

/// The services answered it, if only to refuse it: what they did, they did, and the same request
/// asked again is a new one. A lost answer, or a busy or unreachable server, leaves it waiting.
bool IsAnswer(const HttpResponse& response) {
    return response.result != HttpResult::ConnectionError && response.status > 0 &&
           response.status < 500;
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
    // A call that changes something and that nothing else keeps an id for is kept among the
    // requests that wait, until the services answer it: asked again the same, after a lost answer
    // or a relaunch, it goes under the same id, and is done once.
    const std::string body = request.IsNull() ? "{}" : request.Dump();
    const std::string function = request["FunctionName"].AsString();
    const bool isWaiting = requestId.empty() && !IsReading(name) && !IsReading(function);
    const std::string kind = KindOf(endpoint, request);
    const std::string id = isWaiting           ? KeptRequest::IdFor(kind, body)
                           : requestId.empty() ? KeptRequest::NewId()
                                               : requestId;
    const HttpHeaders named = KeptRequest::HeadersFor(id);
    headers.insert(headers.end(), named.begin(), named.end());
    const auto deliver = [=, logoutsBefore = logoutCount](const HttpResponse& response) {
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
    // Struck off once what the answer brings is saved, so that a kill before leaves it waiting.
    const auto answer = [=](const HttpResponse& response) {
        deliver(response);
        if (isWaiting && IsAnswer(response)) KeptRequest::Answered(kind, id);
    };
    Http::Send({"POST", endpoint, headers, body, kTimeoutSeconds}, answer);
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
