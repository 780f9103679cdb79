/*
 * Builds the addresses of stored files and fetches them, or a folder's list of them, through
 * `Http`, handing the answer to a callback.
 */
#include "platform/storage/Storage.h"

#include "engine/support/Json.h"

namespace corvane::platform {

using engine::Json;

namespace {

constexpr std::string_view kListUrl = "/storage-list";
constexpr double kListTimeoutSeconds = 20;

// Leading slashes are dropped, so "/a/b" and "a/b" under "/storage" both give "/storage/a/b".
std::string Under(std::string_view base, std::string_view path) {
    while (path.starts_with('/')) path.remove_prefix(1);
    return std::string(base) + "/" + EscapePath(path);
}

}  // namespace

std::string Storage::Url(std::string_view path) { return Under(kBaseUrl, path); }

WebRequest Storage::Download(std::string_view path, Http::Done done) {
    return Http::Get(Url(path), 0, std::move(done));
}

void Storage::List(std::string_view folder, engine::Action<const Listing&> done) {
    Http::Get(Under(kListUrl, folder), kListTimeoutSeconds, [done](const HttpResponse& response) {
        const auto json = response.IsSuccess() ? Json::TryParse(response.body) : std::nullopt;
        // A failed request, broken JSON and JSON that is no array all become nothing; an empty
        // array still arrives as an empty list.
        if (!json || !json->IsArray()) return done(std::nullopt);
        std::vector<StoredFile> files;
        for (const Json& file : json->Items()) {
            files.push_back(
                {file["path"].AsString(), file["size"].AsInt64(), file["hash"].AsString()});
        }
        done(files);
    });
}

}  // namespace corvane::platform
