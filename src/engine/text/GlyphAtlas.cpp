#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <tuple>

#include "engine/scene/Frame.h"

namespace corvane::engine {

namespace {

constexpr int kPageSize = 1024;
constexpr std::size_t kMostPages = 8;
constexpr int kGap = 2;
/// Letters are drawn larger than they show: reduced, they stay sharp wherever they land.
constexpr float kOversampling = 1.35f;
constexpr std::array kSizes{16, 23, 32, 45, 64, 90, 128, 180, 256};
constexpr float kGrowthSteps = 4;  ///< per pixel

/// Stamps a smooth disc on every pixel of a shape's edge.
Bitmap Grown(const Bitmap& shape, float radius, int margin) {
    Bitmap grown(shape.width + 2 * margin, shape.height + 2 * margin);
    grown.Paste(shape, margin, margin);
    const int side = 2 * margin + 1;
    std::vector<int> disc;
    for (int y = -margin; y <= margin; ++y) {
        for (int x = -margin; x <= margin; ++x) {
            disc.push_back(static_cast<int>((radius - std::hypot(x, y)) * 255));
        }
    }
    auto cover = [&](int x, int y) {
        const bool isInside = x >= 0 && y >= 0 && x < shape.width && y < shape.height;
        return isInside ? static_cast<int>(shape.Row(y)[x] >> 24) : 0;
    };
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            const int own = cover(x, y);
            const int around =
                cover(x - 1, y) & cover(x + 1, y) & cover(x, y - 1) & cover(x, y + 1);
            if (own == 0 || around == 255) continue;
            for (int row = 0; row < side; ++row) {
                uint32_t* to = grown.Row(y + row) + x;
                const int* reach = &disc[row * side];
                for (int i = 0; i < side; ++i) {
                    to[i] = std::max(to[i], std::clamp(reach[i] + own, 0, 255) * 0x01010101u);
                }
            }
        }
    }
    return grown;
}

struct Atlas {
    /// The glyph takes in one empty pixel on every side, so that its edges fade out.
    GlyphAtlas::Glyph Add(const Face::Picture& picture) {
        const int width = picture.pixels.width + kGap;
        const int height = picture.pixels.height + kGap;
        if (picture.pixels.pixels.empty() || std::max(width, height) > kPageSize) return {};
        if (x + width > kPageSize) {
            x = 0;
            y = bottom;
        }
        if (pages.empty() || y + height > kPageSize) {
            pages.emplace_back(Bitmap(kPageSize, kPageSize));
            x = y = bottom = 0;
        }
        pages.back().Edit({x, y, width, height}).Paste(picture.pixels, x + 1, y + 1);
        const Vec2 size(width, height);
        const Vec2 place(x, y);
        const Vec2 corner = picture.corner - 1.f;
        x += width;
        bottom = std::max(bottom, y + height);
        return {&pages.back(), Rect::FromCorners(place / kPageSize, (place + size) / kPageSize),
                Rect::FromCorners(corner / picture.pixelSize, (corner + size) / picture.pixelSize)};
    }

    std::list<Texture> pages;
    std::map<std::tuple<const Face*, unsigned, int, int>, GlyphAtlas::Glyph> glyphs;
    GlyphAtlas::Glyph solid;
    int x = 0;
    int y = 0;
    int bottom = 0;
    unsigned generation = 0;
};

Atlas& TheAtlas() {
    static auto& atlas = *new Atlas;
    return atlas;
}

const FrameHook hook(Phase::Layout, [] {
    Atlas& atlas = TheAtlas();
    if (atlas.pages.size() > kMostPages) atlas = {.generation = atlas.generation + 1};
});

}  // namespace

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Face& face, unsigned id, float pixelSize,
                                         float growth) {
    const int size = *std::lower_bound(kSizes.begin(), kSizes.end() - 1, pixelSize * kOversampling);
    const auto steps = static_cast<int>(std::lround(std::min(growth, 0.5f) * size * kGrowthSteps));
    const auto [entry, isNew] = TheAtlas().glyphs.try_emplace({&face, id, size, steps});
    if (!isNew) return entry->second;

    Face::Picture picture = face.Render(id, size);
    while (picture.pixelSize >= size * 1.5f) {
        picture = {picture.pixels.Halved(), picture.corner / 2.f, picture.pixelSize / 2};
    }
    if (steps > 0 && !picture.pixels.pixels.empty()) {
        const float radius = steps / kGrowthSteps;
        const int margin = static_cast<int>(std::ceil(radius));
        picture.pixels = Grown(picture.pixels, radius, margin);
        picture.corner -= static_cast<float>(margin);
    }
    return entry->second = TheAtlas().Add(picture);
}

const GlyphAtlas::Glyph& GlyphAtlas::Solid() {
    Glyph& solid = TheAtlas().solid;
    if (!solid.page) {
        solid = TheAtlas().Add({Bitmap(4, 4, 0xffffffff), {0, 0}});
        solid.uv = Rect::Around(solid.uv.Center(), {0, 0});
    }
    return solid;
}

unsigned GlyphAtlas::Generation() { return TheAtlas().generation; }

}  // namespace corvane::engine
