#include "engine/render/raster/Shape.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <tuple>

#include "engine/render/Texture.h"

namespace corvane::engine::raster {

namespace {

/// Blending four texels is smooth enough while a pixel spans no more texels than this.
constexpr float kMostTexelsPerPixel = 2.2f;

}  // namespace

void Shape::Follow(std::array<const DrawList::PixelVertex*, 3> corners, const Texture& page) {
    const unsigned destroyed = Texture::DestroyedCount();
    // Bit for bit: a corner at -0 is not taken for one at 0.
    using Bits = std::array<uint32_t, 5>;
    auto isGiven = [&](int i) {
        return std::bit_cast<Bits>(given[i]) == std::bit_cast<Bits>(*corners[i]);
    };
    // A destroyed texture may hand its address to a new one.
    if (texture == &page && destroyedCount == destroyed && isGiven(0) && isGiven(1) && isGiven(2)) {
        return;
    }
    // What the tiles and hiding keep is worked out again, in the room it had.
    std::vector<uint64_t> tilesRoom = std::move(reachedTiles);
    std::vector<uint32_t> hidesRoom = std::move(hides);
    *this = {};
    tilesRoom.clear();
    hidesRoom.clear();
    reachedTiles = std::move(tilesRoom);
    hides = std::move(hidesRoom);
    for (int i = 0; i < 3; ++i) given[i] = *corners[i];
    texture = &page;
    destroyedCount = destroyed;
    std::ranges::sort(corners, {}, &DrawList::PixelVertex::y);
    const auto &a = *corners[0], &b = *corners[1], &c = *corners[2];
    const float turned = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::abs(turned) < 1e-4f) return;
    isFlat = false;
    area = turned;
    auto slope = [&](float atA, float atB, float atC) {
        return Slope{atA, ((atB - atA) * (c.y - a.y) - (atC - atA) * (b.y - a.y)) / turned,
                     ((atC - atA) * (b.x - a.x) - (atB - atA) * (c.x - a.x)) / turned};
    };

    // The less reduced direction decides, so that the stretched middle of a nine-slice stays sharp.
    u = slope(a.u, b.u, c.u);
    v = slope(a.v, b.v, c.v);
    span = std::min(std::hypot(u.perX, u.perY) * page.Width(),
                    std::hypot(v.perX, v.perY) * page.Height());
    for (; page.IsFile() && level < Texture::kSmallestLevel && span > kMostTexelsPerPixel;
         ++level) {
        span /= 2;
    }
    // What the corners reach, and a texel around it for filtering.
    const int levelWidth = page.Width() >> level;
    const int levelHeight = page.Height() >> level;
    std::tie(uLeast, uMost) = std::minmax({a.u, b.u, c.u});
    std::tie(vLeast, vMost) = std::minmax({a.v, b.v, c.v});
    const auto left = static_cast<int>(std::floor(uLeast * levelWidth)) - 2;
    const auto top = static_cast<int>(std::floor(vLeast * levelHeight)) - 2;
    reach = {left, top, static_cast<int>(std::ceil(uMost * levelWidth)) + 2 - left,
             static_cast<int>(std::ceil(vMost * levelHeight)) + 2 - top};
    ready.corners = {Vec2{a.x, a.y}, Vec2{b.x, b.y}, Vec2{c.x, c.y}};
    ready.isPlain = true;
    for (int i = 0; i < 4; ++i) {
        ready.rgba[i] = slope(a.rgba[i], b.rgba[i], c.rgba[i]);
        ready.isPlain &= (a.rgba[i] & b.rgba[i] & c.rgba[i]) == 255;
    }
    // Light that adds has no opacity.
    ready.isOpaque = (a.rgba[3] & b.rgba[3] & c.rgba[3]) == 255;
}

}  // namespace corvane::engine::raster
