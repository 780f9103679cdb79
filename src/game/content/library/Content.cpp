/*
 * Turns downloaded bytes into content by their kind, and names the files that keep them.
 */
#include "game/content/library/Content.h"

#include "engine/support/Files.h"
#include "engine/support/Paths.h"

namespace corvane::content {

std::optional<Content> Content::Decode(ContentKind kind, std::string bytes) {
    if (kind == ContentKind::Texture) {
        auto picture = Bitmap::Decode(bytes);
        if (!picture) return std::nullopt;
        return Content{.texture = MakeShared<Bitmap>(std::move(*picture))};
    }
    if (kind == ContentKind::AssetBundle) {
        auto archive = Archive::Unpack(bytes);
        if (!archive) return std::nullopt;
        return Content{.bundle = MakeShared<Archive>(std::move(*archive))};
    }
    // The other kinds are not examined, so any bytes pass.
    return Content{std::move(bytes)};
}

std::optional<std::string> CacheFile(std::string_view name) {
    return SafeJoin(Paths::Data() + "/cache", name);
}

std::string LastSegment(std::string_view url) {
    // The query goes first, as it may hold slashes: "a/pic.png?from=b/c" gives "pic.png". Without
    // a slash, npos plus 1 wraps to 0 and the whole path is kept.
    const std::string_view path = url.substr(0, url.find('?'));
    return std::string(path.substr(path.rfind('/') + 1));
}

}  // namespace corvane::content
