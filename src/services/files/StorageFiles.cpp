// Public files: configuration modules and content bundles.

#include <array>
#include <filesystem>
#include <set>

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "services/Services.h"

namespace corvane::services {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// The order is the order of search: ReadStored takes the first root that has the file, so one in
// the services' own folder hides a file of the same path in the content folder, which in turn
// hides a baked one.
std::array<std::string, 3> Roots(const Services& services) {
    return {services.folder + "/storage", Paths::Content() + "/storage",
            Paths::Baked() + "/storage"};
}

// A path that SafeJoin refuses counts as absent under that root. With no hit anywhere the answer
// is empty, which Download turns into a 404.
std::optional<std::string> ReadStored(const Services& services, const std::string& relative) {
    for (const std::string& root : Roots(services)) {
        const auto path = SafeJoin(root, relative);
        if (auto bytes = path ? ReadFile(*path) : std::nullopt) return bytes;
    }
    return std::nullopt;
}

HttpResponse Download(const Exchange& exchange) {
    auto bytes = ReadStored(exchange.services, exchange.rest);
    if (!bytes) return JsonResponse(Json::Object({{"message", "There is no such file."}}), 404);
    HttpResponse response = HttpResponse::WithStatus(200, std::move(*bytes));
    response.contentType =
        exchange.rest.ends_with(".json") ? "application/json" : "application/octet-stream";
    return response;
}

HttpResponse List(const Exchange& exchange) {
    std::set<std::string> paths;
    for (const std::string& root : Roots(exchange.services)) {
        const auto folder = exchange.rest.empty() ? root : SafeJoin(root, exchange.rest);
        if (!folder) continue;
        // With the error code, a root that lacks this folder gives an empty iteration instead of
        // an exception, and the other roots are still listed.
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(*folder, error)) {
            // Paths are relative to the root, not to the listed folder, so ReadStored can take
            // them unchanged; the set merges a path found under several roots.
            if (entry.is_regular_file()) paths.insert(entry.path().lexically_relative(root));
        }
    }
    Json files = Json::Array();
    for (const std::string& path : paths) {
        // Read through the same search as a download, so size and hash describe the copy that is
        // served, not a hidden one.
        const std::string bytes = ReadStored(exchange.services, path).value_or("");
        files.Push(
            Json::Object({{"path", path}, {"size", bytes.size()}, {"hash", Fingerprint(bytes)}}));
    }
    return JsonResponse(files);
}

const Route download("GET", "/storage/", &Download);
const Route list("GET", "/storage-list/", &List);

}  // namespace
}  // namespace corvane::services
