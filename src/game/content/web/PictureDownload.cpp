/*
 * Fetches pictures through an `AsyncOperation` that looks on the disk before the network, and
 * finds them again under the same cache name.
 */
#include "game/content/public/PictureDownload.h"

#include <filesystem>

#include "game/content/library/AsyncOperation.h"

namespace corvane::content {

void FetchPicture(const std::string& url, const std::string& cacheName, double timeoutSeconds,
                  Action<bool> done) {
    AsyncOperation::Get(ContentKind::Texture, url)
        .As(AsyncOperationScope::Transient)
        .CacheToDisk(cacheName)
        .LoadFromDiskIfExists()
        .SetTimeOut(timeoutSeconds)
        .Then({[done](const Content&) { done(true); }})
        .Catch({[done](const std::string&) { done(false); }})
        .Create();
}

std::optional<std::string> CachedPicture(const std::string& cacheName) {
    auto path = CacheFile(cacheName);
    // With an error code the check does not throw, so a path that cannot be examined counts as no
    // picture.
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    return path;
}

}  // namespace corvane::content
