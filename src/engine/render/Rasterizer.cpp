#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/render/Texture.h"

namespace corvane::engine {

namespace {

constexpr int kBandHeight = 32;
/// Blending four texels is smooth enough while a pixel spans no more texels than this.
constexpr float kMostTexelsPerPixel = 2.2f;
constexpr float kFixedOne = 65536;

/// A pixel with each channel in sixteen bits, so that one multiplication scales all four.
using Wide = uint64_t;
constexpr Wide kChannels = 0x00ff00ff00ff00ff;

Wide Widen(uint32_t pixel) { return (pixel | Wide{pixel} << 24) & kChannels; }
uint32_t Narrow(Wide pixel) { return static_cast<uint32_t>(pixel | pixel >> 24); }
Wide Mix(Wide a, Wide b, uint32_t share) {
    return (a * (256 - share) + b * share) >> 8 & kChannels;
}

/// Coordinates are in texels, with sixteen bits of fraction.
Wide Sample(const Bitmap& texels, int u, int v) {
    u = std::clamp(u, 0, (texels.width - 1) << 16);
    v = std::clamp(v, 0, (texels.height - 1) << 16);
    const uint32_t across = u >> 8 & 255;
    const uint32_t down = v >> 8 & 255;
    const uint32_t* upper = texels.Row(v >> 16) + (u >> 16);
    const uint32_t* lower = down ? upper + texels.width : upper;
    const int next = across ? 1 : 0;
    if ((upper[0] == upper[next]) & (upper[0] == lower[0]) & (upper[0] == lower[next])) {
        return Widen(upper[0]);
    }
    return Mix(Mix(Widen(upper[0]), Widen(upper[next]), across),
               Mix(Widen(lower[0]), Widen(lower[next]), across), down);
}

Wide Tinted(Wide texel, const std::array<int, 4>& rgba) {
    auto channel = [&](int shift, int factor) {
        return (texel >> shift & 255) * (std::clamp(factor >> 16, 0, 255) + 1) >> 8 << shift;
    };
    return channel(16, rgba[0]) | channel(32, rgba[1]) | channel(0, rgba[2]) | channel(48, rgba[3]);
}

uint32_t Over(Wide source, uint32_t behind) {
    const Wide sum = source + (Widen(behind) * (256 - (source >> 48)) >> 8 & kChannels);
    const Wide overflow = sum >> 8 & kChannels;
    return Narrow((sum | overflow * 255) & kChannels);
}

int FirstPixel(float edge, int limit) {
    return static_cast<int>(std::clamp(std::ceil(edge - 0.5f), 0.f, static_cast<float>(limit)));
}

int Fixed(float value) { return static_cast<int>(std::clamp(value, -8192.f, 8192.f) * kFixedOne); }

}  // namespace

void Rasterizer::Draw(const DrawList& list, Color background, Bitmap& target) {
    Texture::SettleScene();
    triangles.clear();
    // Each page learns every size it is drawn at before it is read: a page drawn both small and
    // at full size is read once.
    for (const bool isWanting : {true, false}) {
        for (const DrawList::Batch& batch : list.Batches()) {
            const auto indices = list.Indices().subspan(batch.firstIndex, batch.indexCount);
            auto corner = [&](int i) { return &list.Vertices()[indices[i]]; };
            for (int i = 0; i < batch.indexCount; i += 3) {
                Prepare({corner(i), corner(i + 1), corner(i + 2)}, *batch.texture, isWanting);
            }
        }
    }

    auto byte = [](float value) {
        return static_cast<uint32_t>(std::clamp(value, 0.f, 1.f) * 255);
    };
    const uint32_t clear =
        0xff000000 | byte(background.r) << 16 | byte(background.g) << 8 | byte(background.b);
    std::atomic<int> nextBand = 0;
    auto work = [&] {
        for (int top; (top = nextBand++ * kBandHeight) < target.height;) {
            const int bottom = std::min(top + kBandHeight, target.height);
            std::fill(target.Row(top), target.Row(bottom), clear);
            for (const Triangle& triangle : triangles) Fill(triangle, top, bottom, target);
        }
    };
    std::vector<std::jthread> workers;
    for (unsigned i = 1; i < std::thread::hardware_concurrency(); ++i) workers.emplace_back(work);
    work();
}

void Rasterizer::Prepare(std::array<const DrawList::PixelVertex*, 3> corners, Texture& texture,
                         bool isWanting) {
    std::ranges::sort(corners, {}, &DrawList::PixelVertex::y);
    const auto &a = *corners[0], &b = *corners[1], &c = *corners[2];
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::abs(area) < 1e-4f) return;
    auto slope = [&](float atA, float atB, float atC) {
        return Slope{atA, ((atB - atA) * (c.y - a.y) - (atC - atA) * (b.y - a.y)) / area,
                     ((atC - atA) * (b.x - a.x) - (atB - atA) * (c.x - a.x)) / area};
    };

    // The less reduced direction decides, so that the stretched middle of a nine-slice stays sharp.
    const Slope u = slope(a.u, b.u, c.u);
    const Slope v = slope(a.v, b.v, c.v);
    float span = std::min(std::hypot(u.perX, u.perY) * texture.Width(),
                          std::hypot(v.perX, v.perY) * texture.Height());
    int level = 0;
    for (; texture.IsFile() && level < Texture::kSmallestLevel && span > kMostTexelsPerPixel;
         ++level) {
        span /= 2;
    }
    if (isWanting) {
        texture.Want(level);
        return;
    }
    const Bitmap& texels = texture.Pixels(level);
    if (texels.pixels.empty()) return;
    auto inTexels = [](Slope s, int size) {
        return Slope{s.atOrigin * size - 0.5f, s.perX * size, s.perY * size};
    };

    Triangle triangle{{Vec2{a.x, a.y}, Vec2{b.x, b.y}, Vec2{c.x, c.y}},
                      &texels,
                      inTexels(u, texels.width),
                      inTexels(v, texels.height),
                      {},
                      true};
    for (int i = 0; i < 4; ++i) {
        triangle.rgba[i] = slope(a.rgba[i], b.rgba[i], c.rgba[i]);
        triangle.isPlain &= (a.rgba[i] & b.rgba[i] & c.rgba[i]) == 255;
    }
    triangles.push_back(triangle);
}

// A pixel belongs to the triangle that holds its centre, so that neighbours share none.
void Rasterizer::Fill(const Triangle& triangle, int top, int bottom, Bitmap& target) {
    const auto& [a, b, c] = triangle.corners;
    if (a.y > bottom || c.y < top) return;
    const int end = FirstPixel(c.y, bottom);
    for (int y = std::max(top, FirstPixel(a.y, bottom)); y < end; ++y) {
        const float centre = y + 0.5f;
        auto crossing = [&](Vec2 from, Vec2 to) {
            const float x = from.x + (to.x - from.x) * (centre - from.y) / (to.y - from.y);
            return FirstPixel(to.y > from.y ? x : from.x, target.width);
        };
        const int one = crossing(a, c);
        const int other = centre < b.y ? crossing(a, b) : crossing(b, c);
        FillSpan(triangle, y, std::min(one, other), std::max(one, other), target.Row(y));
    }
}

void Rasterizer::FillSpan(const Triangle& triangle, int y, int left, int right, uint32_t* row) {
    const Vec2 offset = Vec2{left + 0.5f, y + 0.5f} - triangle.corners[0];
    auto start = [&](const Slope& s) {
        return Fixed(s.atOrigin + s.perX * offset.x + s.perY * offset.y);
    };
    const Bitmap& texels = *triangle.texels;
    int u = start(triangle.u);
    int v = start(triangle.v);
    const int uStep = Fixed(triangle.u.perX);
    const int vStep = Fixed(triangle.v.perX);
    std::array<int, 4> rgba, rgbaStep;
    for (int i = 0; i < 4; ++i) {
        rgba[i] = start(triangle.rgba[i]);
        rgbaStep[i] = Fixed(triangle.rgba[i].perX);
    }
    for (int x = left; x < right; ++x, u += uStep, v += vStep) {
        Wide source = Sample(texels, u, v);
        if (!triangle.isPlain) {
            source = Tinted(source, rgba);
            for (int i = 0; i < 4; ++i) rgba[i] += rgbaStep[i];
        }
        if (source != 0) row[x] = source >> 48 == 255 ? Narrow(source) : Over(source, row[x]);
    }
}

}  // namespace corvane::engine
