#include "engine/render/Texture.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/Scenes.h"
#include "engine/support/Archive.h"
#include "engine/support/Log.h"

namespace corvane::engine {

namespace {

constexpr float kSecondsUntilUnload = 12;
/// How long a size that was read only to be halved waits for something to draw it.
constexpr float kSecondsToKeepSource = 1;
/// For a while after a scene change, a page that goes undrawn for a second is let go, so that what
/// the old scene still showed at first, such as the loading screen, does not wait the usual time.
constexpr float kSecondsOfSettling = 4;
constexpr float kSecondsUntilUnloadWhileSettling = 1;
constexpr uint32_t kMissingColor = 0xffff00ff;

unsigned destroyedCount = 0;
bool isSceneNew = false;
float settlingSeconds = 0;

std::vector<Texture*>& AllTextures() {
    static auto& textures = *[] {
        Scenes::Changed().Add([] { isSceneNew = true; });
        return new std::vector<Texture*>;
    }();
    return textures;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.IsEmpty()) return b;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x,
            std::max(a.y + a.height, b.y + b.height) - y};
}

/// The page, or its halved picture when `isHalved`.
Bitmap ReadPage(const std::string& file, int width, int height, bool isHalved, bool isGrey) {
    const std::string bytes = Archive::ReadPackaged(file).value_or("");
    std::optional<Bitmap> page =
        isHalved ? Bitmap::DecodeHalved(bytes, isGrey) : Bitmap::Decode(bytes);
    if (isHalved) {
        width /= 2;
        height /= 2;
    }
    if (page && page->width == width && page->height == height) {
        if (isGrey && !isHalved) page->MakeGrey();
        return std::move(*page);
    }
    Log::Error("Render", "The picture " + file + " is missing or broken: build the game again");
    Bitmap missing(width, height, kMissingColor);
    if (isGrey) missing.MakeGrey();
    return missing;
}

}  // namespace

Texture::Texture(std::string file, int width, int height)
    : file(std::move(file)), width(width), height(height) {
    AllTextures().push_back(this);
}

Texture::Texture(Bitmap pixels) : Texture({}, pixels.width, pixels.height) {
    levels[0] = std::move(pixels);
}

Texture::~Texture() {
    std::erase(AllTextures(), this);
    ++destroyedCount;
}

Bitmap& Texture::Edit(PixelRect area) {
    changes = Union(changes, area);
    ++editCount;
    std::fill(levels.begin() + 1, levels.end(), Bitmap());
    return levels[0];
}

Texture& Texture::Grey() {
    if (!IsFile() || isGrey) return *this;
    if (!grey) {
        grey = std::make_unique<Texture>(file, width, height);
        grey->isGrey = true;
    }
    return *grey;
}

const Bitmap& Texture::Pixels(int level) {
    levelIdleSeconds[level] = 0;
    drawnLevels |= 1u << level;
    return Level(level);
}

Bitmap& Texture::Level(int level) {
    Bitmap& pixels = levels[level];
    if (!pixels.pixels.empty()) return pixels;
    const bool isLargerKept = level > 0 && !levels[level - 1].pixels.empty();
    if (level == 1 && !isLargerKept && IsFile() && (wantedLevels & 1) == 0) {
        pixels = ReadPage(file, width, height, true, isGrey);
    } else if (level > 0) {
        pixels = Level(level - 1).Halved();
        if (!isLargerKept) levelIdleSeconds[level - 1] = kSecondsUntilUnload - kSecondsToKeepSource;
    } else if (IsFile()) {
        pixels = ReadPage(file, width, height, false, isGrey);
    }
    return pixels;
}

PixelRect Texture::TakeChanges() { return std::exchange(changes, {}); }

void Texture::DropPixels() {
    if (IsFile()) levels = {};
}

void Texture::Age(float seconds) {
    settlingSeconds = std::max(0.f, settlingSeconds - seconds);
    const float pixelSeconds =
        settlingSeconds > 0 ? kSecondsUntilUnloadWhileSettling : kSecondsUntilUnload;
    for (Texture* texture : AllTextures()) {
        if (!texture->IsFile()) continue;
        // What the last frame drew is not idle, however long that frame took.
        const bool isListed = std::exchange(texture->isListed, false);
        texture->idleSeconds = isListed ? 0 : texture->idleSeconds + seconds;
        // Sizes age only while the page is drawn: under an opaque cover it waits as it is.
        const unsigned drawn = std::exchange(texture->drawnLevels, 0u);
        texture->wantedLevels = 0;
        for (int level = 0; drawn != 0 && level <= kSmallestLevel; ++level) {
            if (drawn >> level & 1) continue;
            texture->levelIdleSeconds[level] += seconds;
            if (texture->levelIdleSeconds[level] >= kSecondsUntilUnload) {
                texture->levels[level] = Bitmap();
            }
        }
        if (texture->idleSeconds >= pixelSeconds) texture->DropPixels();
        if (texture->idleSeconds >= kSecondsUntilUnload) texture->deviceCopy.reset();
    }
}

void Texture::SettleScene() {
    if (!std::exchange(isSceneNew, false)) return;
    settlingSeconds = kSecondsOfSettling;
    for (Texture* texture : AllTextures()) {
        if (!texture->isListed) texture->DropPixels();
    }
}

void Texture::DropDeviceCopies() {
    for (Texture* texture : AllTextures()) texture->deviceCopy.reset();
}

unsigned Texture::DestroyedCount() { return destroyedCount; }

}  // namespace corvane::engine
