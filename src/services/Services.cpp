#include "services/Services.h"

#include <filesystem>

#include "engine/support/Clock.h"
#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Log.h"
#include "engine/support/Random.h"

namespace corvane::services {

using namespace engine;

namespace {

constexpr const char* kTag = "Services";

struct RouteEntry {
    std::string method;
    std::string path;
    Route::Handler handler;
};

std::vector<RouteEntry>& Routes() {
    static std::vector<RouteEntry> routes;
    return routes;
}

HttpResponse Failure(int status, const char* message) {
    return JsonResponse(Json::Object({{"code", status}, {"message", message}}), status);
}

HttpResponse Dispatch(Services& services, const HttpRequest& request) {
    if (request.body.size() > Services::kLargestBody) return Failure(413, "The body is too large.");
    const std::string path = platform::UnescapePath(request.url.substr(0, request.url.find('?')));
    for (const RouteEntry& route : Routes()) {
        const bool matches =
            route.path.ends_with('/') ? path.starts_with(route.path) : path == route.path;
        if (matches && route.method == request.method) {
            return route.handler({services, request, path.substr(route.path.size())});
        }
    }
    return Failure(404, "There is no such service.");
}

}  // namespace

Route::Route(const char* method, std::string path, Handler handler) {
    Routes().push_back({method, std::move(path), handler});
}

Services::Services(std::string dataFolder)
    : folder(std::move(dataFolder)), database(folder + "/services.db") {
    MakeFolder(folder);
    std::error_code error;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
}

HttpResponse Services::Handle(const HttpRequest& request) {
    try {
        HttpResponse response = Dispatch(*this, request);
        database.Commit();
        return response;
    } catch (const Refusal& refusal) {
        database.RollBack();
        return refusal.response;
    } catch (const std::exception& error) {
        database.RollBack();
        Log::Error(kTag, request.url + ": " + error.what());
        return Failure(503, "The service is not available.");
    }
}

Json Services::OperatorFile(const std::string& name) {
    const auto json = Json::TryParse(ReadFile(folder + "/" + name).value_or("{}"));
    Json& lastGood = lastGoodFiles.try_emplace(name, Json::Object()).first->second;
    if (json && json->IsObject()) {
        lastGood = *json;
    } else {
        Log::Error(kTag, name + " is not a JSON object");
    }
    return lastGood;
}

Json Exchange::Body() const {
    const auto body = Json::TryParse(request.body);
    if (!body || !body->IsObject()) throw Refusal{Failure(400, "The body is not a JSON object.")};
    return *body;
}

HttpResponse JsonResponse(const Json& body, int status) {
    HttpResponse response = HttpResponse::WithStatus(status, body.Dump());
    response.contentType = "application/json";
    return response;
}

std::int64_t Now() { return Clock::UtcNow().UnixSeconds(); }

std::string NewSecret(std::size_t bytes) { return ToHex(Random::SecureBytes(bytes)); }

std::string Fingerprint(std::string_view secret) { return ToHex(Sha256(secret)); }

}  // namespace corvane::services
