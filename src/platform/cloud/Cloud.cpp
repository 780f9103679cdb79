#include "platform/cloud/Cloud.h"

#include <map>
#include <set>

#include "engine/support/Format.h"
#include "engine/support/Log.h"
#include "engine/support/Settings.h"
#include "engine/support/Strings.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "platform/http/KeptRequest.h"

namespace corvane::platform {

using engine::Json;

namespace {

/// How long a call waits for its answer before it counts as lost.
double TimeoutSeconds() {
    const double seconds =
        engine::ParseDouble(engine::Settings::Get("Cloud_TimeoutSeconds")).value_or(20);
    return seconds > 0 ? seconds : 20;
}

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
/// something on the services. The services name a read by its asking (`GetClanInfo`, and a login)
/// or by what stands that it gives (`ClanLeagueStatus`, `ClanLeagueLeaderboard`), and a change by
/// what it does; every call, a route's or a function's, is judged by its name so.
bool IsReading(std::string_view name) {
    for (const std::string_view asking : {"Get", "Retrieve", "Search", "Login"}) {
        if (name.starts_with(asking)) return true;
    }
    for (const std::string_view standing : {"Status", "Leaderboard"}) {
        if (name.ends_with(standing)) return true;
    }
    return false;
}

/// The services answered it, if only to refuse it: what they did, they did, and the same request
/// asked again is a new one. A lost answer, or a busy or unreachable server, leaves it waiting.
bool IsAnswer(const HttpResponse& response) {
    return response.result != HttpResult::ConnectionError && response.status > 0 &&
           response.status < 500;
}

HttpHeaders HeadersFor(const std::string& id) {
    HttpHeaders headers{{"Content-Type", "application/json"},
                        {"X-Authorization", session.ticket},
                        {"DEVICE_ID", Device::UniqueIdentifier()}};
    const HttpHeaders named = KeptRequest::HeadersFor(id);
    headers.insert(headers.end(), named.begin(), named.end());
    return headers;
}

/// The ids of the calls out now, so that none goes twice at once.
std::set<std::string> out;

std::map<std::string, Cloud::LateAnswerTaker>& Takers() {
    static std::map<std::string, Cloud::LateAnswerTaker> takers;
    return takers;
}

bool isSendingAgain = false;

/// The calls that an earlier version kept with only their fingerprints never go again as they went:
/// each is dropped, and its feature hears of it as of one too old to be sent again, which the
/// services may have done or not, and will not do again.
void DropKeptByEarlierVersions() {
    for (const KeptRequest::Unanswered& call : KeptRequest::KeptWithoutWayAgain("/Client/")) {
        Log::Warning("Cloud", Format("{0} under {1} was kept by an earlier version without what "
                                     "sends it again, and is dropped",
                                     call.kind, call.id));
        const CloudError error{CloudErrorCode::RequestTooOld,
                               "Kept by an earlier version, it cannot go again.", call.kind};
        if (const auto taker = Takers().find(call.kind); taker != Takers().end())
            taker->second({.id = call.id, .error = &error});
        KeptRequest::Answered(call.kind, call.id);
    }
}

/// The next kept call of the round that `tried` has not sent yet.
void SendNextAgain(std::set<std::string> tried, int logoutsBefore) {
    isSendingAgain = false;
    if (logoutsBefore != logoutCount || !Cloud::IsClientLoggedIn()) return;
    for (KeptRequest::Unanswered& call : KeptRequest::ToSendAgain()) {
        if (call.player != session.playerId || out.contains(call.id) || tried.contains(call.id))
            continue;
        isSendingAgain = true;
        out.insert(call.id);
        tried.insert(call.id);
        Log::Info("Cloud", Format("{0} goes again under {1}", call.kind, call.id));
        const auto answered = [call, tried, logoutsBefore](const HttpResponse& response) {
            out.erase(call.id);
            const Json envelope = Json::TryParse(response.body).value_or(Json());
            const CloudError error = ErrorOf(response, envelope, call.route);
            // An expired session is no answer to the call: it waits for the next login.
            if (!IsAnswer(response) || error.Error == CloudErrorCode::NotAuthenticated) {
                isSendingAgain = false;
                return;
            }
            const Json& data = envelope["data"];
            const bool isDone = response.IsSuccess() && data.IsObject();
            const auto taker = Takers().find(call.kind);
            if (taker != Takers().end()) {
                const Json asked = Json::TryParse(call.body).value_or(Json());
                taker->second({.id = call.id,
                               .data = isDone ? &data : nullptr,
                               .error = isDone ? nullptr : &error,
                               .request = &asked});
            } else if (!isDone) {
                Log::Warning("Cloud", Format("{0} under {1} is dropped: {2}", call.kind, call.id,
                                             error.ErrorMessage));
            } else {
                Log::Info("Cloud", Format("{0} under {1} was answered", call.kind, call.id));
            }
            KeptRequest::Answered(call.kind, call.id);
            SendNextAgain(tried, logoutsBefore);
        };
        Http::Send({"POST", call.route, HeadersFor(call.id), call.body, TimeoutSeconds()},
                   answered);
        return;
    }
}

}  // namespace

std::string Cloud::KindOf(std::string_view name, std::string_view function) {
    std::string kind = "/Client/" + std::string(name);
    if (!function.empty()) kind += "/" + std::string(function);
    return kind;
}

void Cloud::TakeLateAnswers(const std::string& kind, LateAnswerTaker take) {
    Takers()[kind] = std::move(take);
}

void Cloud::SendKeptAgain() {
    if (IsClientLoggedIn()) DropKeptByEarlierVersions();
    if (!isSendingAgain) SendNextAgain({}, logoutCount);
}

std::string CloudError::GenerateErrorReport() const {
    return engine::Format("{0}: {1}", ApiEndpoint, ErrorMessage);
}

void Cloud::Call(std::string_view name, const Json& request, Success success, Failure failure,
                 const std::string& requestId) {
    const std::string endpoint = "/Client/" + std::string(name);
    // A call that changes something and that nothing else keeps an id for is kept among the
    // requests that wait, until the services answer it: asked again the same, after a lost answer
    // or a relaunch, it goes under the same id, and is done once.
    const std::string body = request.IsNull() ? "{}" : request.Dump();
    const std::string function = request["FunctionName"].AsString();
    const bool isWaiting = requestId.empty() && !IsReading(name) && !IsReading(function);
    const std::string kind = KindOf(name, function);
    const std::string id = isWaiting           ? KeptRequest::IdFor(kind, body)
                           : requestId.empty() ? KeptRequest::NewId()
                                               : requestId;
    // What sends it again, should its answer be lost, for one that waits here or under its
    // feature's kind; a password is never kept on the device, and its form asks for it again.
    if (!requestId.empty() || isWaiting) {
        KeptRequest::SendsAs(id, endpoint, request.Contains("Password") ? std::string() : body,
                             session.playerId);
    }
    out.insert(id);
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
    // Struck off with the step that saves what the answer brings, so that a kill before leaves it
    // waiting.
    const auto answer = [=](const HttpResponse& response) {
        out.erase(id);
        if (!isWaiting || !IsAnswer(response)) return deliver(response);
        KeptRequest::TakeAnswer(kind, id, [&] { deliver(response); });
    };
    // A read tells the services nothing that the device saved, and need not wait for the disk.
    const bool isRead = IsReading(name) || IsReading(function);
    Http::Send({"POST", endpoint, HeadersFor(id), body, TimeoutSeconds(), {}, isRead}, answer);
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
