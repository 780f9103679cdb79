/*
 * Makes sprites from baked art, from a whole texture or from the bytes of a picture. Baked sprites
 * are found by name in an index read once, then made on first request and kept, sharing one
 * texture per page. A decoded picture gets either a texture of its own or, if small, a place in
 * the glyph atlas. The `packed` member tells the two kinds apart, and the getters and the
 * destructor go by it.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <map>

#include "engine/assets/ContentIndex.h"
#include "engine/reflect/Serialize.h"
#include "engine/render/SpriteIndex.h"
#include "engine/render/Texture.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/text/GlyphAtlas.h"

namespace corvane::engine {

REGISTER(Sprite);

namespace {

std::string ArtFile(std::string_view name) {
    return Paths::Baked() + "/" + std::string(SpriteIndex::Folder) + "/" + std::string(name);
}

/// All that was baked, and what has been made of it so far.
struct BakedArt {
    BakedArt()
        : entries(SpriteIndex::Read(ReadFile(ArtFile(SpriteIndex::FileName)).value_or(""))),
          sprites(entries.size()) {
        // Names are added in the order of `entries`, because `LoadByName` uses the index found
        // here for both `entries` and `sprites`.
        for (const SpriteEntry& entry : entries) names.Add(entry.name);
    }

    // Sprites of one page share its texture, and the map's own pointer keeps that texture alive
    // after they are gone.
    std::shared_ptr<Texture> PageOf(const SpriteEntry& entry) {
        auto& page = pages[entry.page];
        if (!page) {
            page =
                std::make_shared<Texture>(ArtFile(entry.page), entry.pageWidth, entry.pageHeight);
        }
        return page;
    }

    std::vector<SpriteEntry> entries;
    std::vector<Ref<Sprite>> sprites;
    PathTable names;
    std::map<std::string, std::shared_ptr<Texture>> pages;
};

BakedArt& Art() {
    // Initialising a local static is thread-safe, so `ReadIndex` may run on another thread while a
    // first load waits for it. The object is never destroyed, so it stays usable during exit.
    static auto& art = *new BakedArt;
    return art;
}

}  // namespace

void Sprite::ReadIndex() { Art(); }

Ref<Sprite> Sprite::LoadByName(std::string_view name) {
    BakedArt& art = Art();
    const auto index = art.names.Find(name);
    if (!index) return {};
    if (art.sprites[*index]) return art.sprites[*index];

    const SpriteEntry& entry = art.entries[*index];
    const auto width = static_cast<float>(entry.pageWidth);
    const auto height = static_cast<float>(entry.pageHeight);
    auto sprite = std::make_unique<Sprite>();
    sprite->texture = art.PageOf(entry);
    // Turns pixels into fractions of the page: on a page 1024 wide, an area at x 256 and 128 wide
    // gives 0.25 and 0.125.
    sprite->uv = {entry.area.x / width, entry.area.y / height, entry.area.width / width,
                  entry.area.height / height};
    sprite->size = {entry.width, entry.height};
    sprite->pivot = {entry.pivotX, entry.pivotY};
    sprite->hasPivot = entry.hasPivot;
    sprite->slice = {entry.slice[0], entry.slice[1], entry.slice[2], entry.slice[3]};
    return art.sprites[*index] = Resources::Adopt(entry.name, std::move(sprite));
}

Ref<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_unique<Sprite>();
    // The size is read first, since the pointer is moved from on the next line.
    sprite->size = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    return Resources::Adopt({}, std::move(sprite));
}

Ref<Sprite> Sprite::Decode(std::string_view bytes) {
    std::optional<Bitmap> pixels = Bitmap::Decode(bytes);
    if (!pixels) return nullptr;
    // The longer side decides: a picture over the limit in either direction gets its own texture.
    if (std::max(pixels->width, pixels->height) > GlyphAtlas::kLargestPicture) {
        return FromTexture(std::make_shared<Texture>(std::move(*pixels)));
    }
    auto sprite = std::make_unique<Sprite>();
    sprite->size = {static_cast<float>(pixels->width), static_cast<float>(pixels->height)};
    sprite->packed = GlyphAtlas::AddPicture(std::move(*pixels));
    return Resources::Adopt({}, std::move(sprite));
}

Sprite::~Sprite() {
    // Zero means that the sprite has no place in the atlas, so there is nothing to give back.
    if (packed) GlyphAtlas::DropPicture(packed);
}

Texture& Sprite::PackedTexture() const { return *GlyphAtlas::Picture(packed).page; }

const Rect& Sprite::PackedUv() const { return GlyphAtlas::Picture(packed).uv; }

// A 100x40 sprite with its pivot at 0.5, 0.5 covers x from -50 to 50 and y from -20 to 20.
Rect Sprite::Bounds() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

bool Sprite::IsSliced() const { return slice.left + slice.top + slice.right + slice.bottom > 0; }

}  // namespace corvane::engine
