#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/Http.h"

namespace corvane::platform {

struct StoredFile {
    /// From the root of the storage, ready for `Storage::Download`.
    std::string path;
    std::int64_t size = 0;
    /// SHA-256 in hexadecimal.
    std::string hash;
};

/// The services' public files. A file is looked for in the operator's `storage` folder, then in
/// `content/storage` (configuration modules, data files), then in the baked folder's `storage`
/// (content bundles). A plain GET of `kBaseUrl` + "/" + path serves as well.
class Storage {
public:
    using Listing = std::optional<std::vector<StoredFile>>;

    static constexpr std::string_view kBaseUrl = "/storage";

    static std::string Url(std::string_view path);
    static WebRequest Download(std::string_view path, Http::Done done = {});
    /// Every file under a folder, by path; nothing when the storage cannot be reached.
    static void List(std::string_view folder, engine::Action<const Listing&> done);
};

}  // namespace corvane::platform
