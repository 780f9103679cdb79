#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/support/Archive.h"

namespace corvane::content {

/// `Packaged` is an asset of the install, whose address is its path.
ENUM(ContentKind, Text, Texture, Audio, AssetBundle, Packaged);

/// What a download has brought, in the member of its kind. Sound stays in `text` as its bytes.
struct Content {
    /// Empty if the bytes are not of this kind.
    static std::optional<Content> Decode(ContentKind kind, std::string bytes);

    std::string text;
    Shared<Bitmap> texture;
    Shared<Archive> bundle;
    Ref<Asset> asset;
};

/// Where a downloaded file of this name is kept; empty if the name leads out of the cache folder.
std::optional<std::string> CacheFile(std::string_view name);
/// What follows the last slash of an address, without its query.
std::string LastSegment(std::string_view url);

}  // namespace corvane::content
