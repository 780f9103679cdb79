#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/render/Bitmap.h"

namespace corvane::engine::raster {

/// A pixel with each channel in sixteen bits, so that one multiplication scales all four.
using Wide = uint64_t;
constexpr Wide kChannels = 0x00ff00ff00ff00ff;

inline Wide Widen(uint32_t pixel) { return (pixel | Wide{pixel} << 24) & kChannels; }
inline uint32_t Narrow(Wide pixel) { return static_cast<uint32_t>(pixel | pixel >> 24); }
inline Wide Mix(Wide a, Wide b, uint32_t share) {
    return (a * (256 - share) + b * share) >> 8 & kChannels;
}

/// Coordinates are in texels, with sixteen bits of fraction.
inline __attribute__((always_inline)) Wide Sample(const Bitmap& texels, int u, int v) {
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

inline Wide Tinted(Wide texel, const std::array<int, 4>& rgba) {
    auto channel = [&](int shift, int factor) {
        return (texel >> shift & 255) * (std::clamp(factor >> 16, 0, 255) + 1) >> 8 << shift;
    };
    return channel(16, rgba[0]) | channel(32, rgba[1]) | channel(0, rgba[2]) | channel(48, rgba[3]);
}

inline uint32_t Over(Wide source, uint32_t behind) {
    const Wide sum = source + (Widen(behind) * (256 - (source >> 48)) >> 8 & kChannels);
    const Wide overflow = sum >> 8 & kChannels;
    return Narrow((sum | overflow * 255) & kChannels);
}

/// Lays one pixel of 0xAARRGGBB over `*pixel`: an opaque one is simply written, and a clear one
/// leaves it.
inline void LayOne(uint32_t source, uint32_t* pixel) {
    if (source >> 24 == 255) {
        *pixel = source;
    } else if (source != 0) {
        *pixel = Over(Widen(source), *pixel);
    }
}

}  // namespace corvane::engine::raster
