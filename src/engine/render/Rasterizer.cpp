#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/render/Texture.h"
#include "engine/support/Workers.h"

namespace corvane::engine {

namespace {

/// The screen is split into square tiles; a tile is drawn again when what covers it changes.
constexpr int kTileSize = 32;
/// Of pages that what shows from a later frame draws, about how many rows a frame reads.
constexpr std::size_t kWarmingRowsPerFrame = 2048;
/// For how many frames that change something the end of the list stays the same before the cover
/// grows to hold more of it. Frames in which nothing changes do not count, so that what moves in
/// steps now and then keeps the cover above it.
constexpr std::size_t kFramesToGrowCover = 30;
/// For how many frames a triangle stays the same before a tile's base, middles or top may hold
/// it. What steps a few times a second counts as moving, so that what lies beneath and above it
/// is kept apart from it, and not drawn again each time it steps.
constexpr uint32_t kFramesToKeep = 8;
/// For how many frames no tile uses a picture kept aside before it gives its memory back.
constexpr uint64_t kFramesToRelease = 300;
/// Blending four texels is smooth enough while a pixel spans no more texels than this.
constexpr float kMostTexelsPerPixel = 2.2f;
/// A triangle is looked at for texels all of one colour if it reads no more than these, drawn
/// larger than they are: a patch or the middle of a frame, stretched.
constexpr int kMostTexelsOfAPatch = 1024;
constexpr float kMostTexelsPerPixelOfAPatch = 0.5f;
constexpr float kFixedOne = 65536;
/// A row of pixels finds the texels of the row above near already where it reads each texel row
/// no more than this many texels to the side of where that row read it, and that row read this
/// many times more texel rows than lie between the two.
constexpr float kNearAside = 4;
constexpr float kRowsReadBefore = 4;
/// The side, in texels, of the blocks of which a large triangle's picture is known to be clear.
constexpr int kClearBlockShift = 3;
/// A triangle is large enough to have its clear blocks counted when it covers as many pixels.
constexpr float kLeastAreaForClearBlocks = 128 * 128;
/// An opaque one is looked at for the tiles that it hides, alone or with the one before it, when
/// it covers half a tile.
constexpr float kLeastAreaToHide = 32.f * 32.f / 2;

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

#if defined(__SSE2__)
// Four pixels at a time, with the same integer steps as the functions above, so that the
// picture is the same to the bit. Each channel sits in sixteen bits; two pixels to a register.

__m128i Low(__m128i pixels) { return _mm_unpacklo_epi8(pixels, _mm_setzero_si128()); }
__m128i High(__m128i pixels) { return _mm_unpackhi_epi8(pixels, _mm_setzero_si128()); }

/// Like `Mix`, with a share for each channel.
__m128i MixTwo(__m128i a, __m128i b, __m128i share) {
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), share);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, rest), _mm_mullo_epi16(b, share)), 8);
}

/// The same share for the four channels of each of two pixels.
__m128i Shares(uint32_t first, uint32_t second) {
    return _mm_set_epi16(static_cast<short>(second), static_cast<short>(second),
                         static_cast<short>(second), static_cast<short>(second),
                         static_cast<short>(first), static_cast<short>(first),
                         static_cast<short>(first), static_cast<short>(first));
}

/// Like `Over` for two pixels, before the sums are held to 255.
__m128i OverTwo(__m128i source, __m128i behind) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, 0xff), 0xff);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), alpha);
    return _mm_add_epi16(source, _mm_srli_epi16(_mm_mullo_epi16(behind, rest), 8));
}

/// Lays four pixels, each channel in sixteen bits, over `*row`; a clear one leaves its pixel, and
/// four opaque ones are simply written.
inline __attribute__((always_inline)) void LayFour(__m128i low, __m128i high, uint32_t* row) {
    auto* target = reinterpret_cast<__m128i*>(row);
    const __m128i pixels = _mm_packus_epi16(low, high);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, alpha), alpha)) == 0xffff) {
        _mm_storeu_si128(target, pixels);
        return;
    }
    const __m128i behind = _mm_loadu_si128(target);
    const __m128i laid = _mm_packus_epi16(OverTwo(low, Low(behind)), OverTwo(high, High(behind)));
    const __m128i clear = _mm_cmpeq_epi32(pixels, _mm_setzero_si128());
    _mm_storeu_si128(target,
                     _mm_or_si128(_mm_and_si128(clear, behind), _mm_andnot_si128(clear, laid)));
}

/// Lays four pixels of 0xAARRGGBB over `*row`; four clear ones leave it untouched.
inline __attribute__((always_inline)) void LayFour(const uint32_t* source, uint32_t* row) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(pixels, _mm_setzero_si128())) == 0xffff) return;
    LayFour(Low(pixels), High(pixels), row);
}

/// Four whole numbers, one to each 32 bits.
__m128i Lanes(int a, int b, int c, int d) { return _mm_setr_epi32(a, b, c, d); }

/// Four shares, one to each 32 bits, each given to the four channels of its pixel: the first two
/// pixels' in `low`, the last two's in `high`.
struct FourShares {
    __m128i low, high;
};
FourShares SharesOfFour(__m128i shares) {
    const __m128i twice = _mm_packs_epi32(shares, shares);
    const __m128i pairs = _mm_unpacklo_epi16(twice, twice);
    return {_mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs)};
}
#endif

/// Whether eight pixels can be worked out in one step, texels fetched together, and are.
bool HasWideSteps() {
#if defined(__x86_64__)
    static const bool canWiden = __builtin_cpu_supports("avx2");
    return canWiden && Rasterizer::isWide;
#else
    return false;
#endif
}

/// Clamps as `std::clamp` does, without checking its bounds: this runs for each row of each
/// triangle, and for each tile it spans.
inline __attribute__((always_inline)) float Clamped(float value, float least, float most) {
    return value < least ? least : most < value ? most : value;
}

inline __attribute__((always_inline)) int FirstPixel(float edge, int limit) {
    return static_cast<int>(Clamped(std::ceil(edge - 0.5f), 0.f, static_cast<float>(limit)));
}

/// Of row `y`, the pixels whose centres lie in the triangle with these corners, from top to
/// bottom: from the first up to the second. The row must be one that it reaches.
inline __attribute__((always_inline)) std::pair<int, int> SpanOf(const std::array<Vec2, 3>& corners,
                                                                 int y, int width) {
    const auto& [a, b, c] = corners;
    const float centre = static_cast<float>(y) + 0.5f;
    auto crossing = [&](Vec2 from, Vec2 to) {
        const float x = from.x + (to.x - from.x) * (centre - from.y) / (to.y - from.y);
        return FirstPixel(to.y > from.y ? x : from.x, width);
    };
    const int one = crossing(a, c);
    const int other = centre < b.y ? crossing(a, b) : crossing(b, c);
    return {std::min(one, other), std::max(one, other)};
}

int Fixed(float value) { return static_cast<int>(std::clamp(value, -8192.f, 8192.f) * kFixedOne); }

uint64_t Mixed(uint64_t hash, uint64_t value) {
    hash = (hash ^ value) * 0x9e3779b97f4a7c15;
    return hash ^ hash >> 29;
}

/// Of everything that decides which pixels a triangle gives.
template <class... Values>
uint64_t SignatureOf(const Values&... values) {
    uint64_t hash = 0x243f6a8885a308d3;
    auto add = [&](const auto& value) {
        // Any object may be read as its bytes.
        std::array<unsigned char, sizeof value> bytes;
        const auto* raw = reinterpret_cast<const unsigned char*>(&value);
        std::copy(raw, raw + sizeof value, bytes.begin());
        for (std::size_t i = 0; i < bytes.size(); i += 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes.data() + i, std::min<std::size_t>(8, bytes.size() - i));
            hash = Mixed(hash, word);
        }
    };
    (add(values), ...);
    return hash;
}

inline __attribute__((always_inline)) int TileOf(float coordinate, int size) {
    return static_cast<int>(Clamped(coordinate, 0.f, static_cast<float>(size - 1))) / kTileSize;
}

}  // namespace

bool Rasterizer::FetchesTogetherQuickly() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    // The first two generations of these cores fetch scattered texels one at a time, in more
    // steps than fetching them one by one takes.
    return !__builtin_cpu_is("znver1") && !__builtin_cpu_is("znver2");
#else
    return false;
#endif
}

Rasterizer::~Rasterizer() { Finish(); }

const std::vector<PixelRect>& Rasterizer::Draw(const DrawList& list, Color background,
                                               Bitmap& target) {
    Begin(list, background, target);
    return Finish();
}

const std::vector<PixelRect>& Rasterizer::Finish() {
    if (std::exchange(isPainting, false)) Workers::Finish();
    return changes;
}

void Rasterizer::Begin(const DrawList& list, Color background, Bitmap& target) {
    Finish();
    Texture::SettleScene();
    triangles.clear();
    triangleShapes.clear();
    for (const auto& blocks : texelBlocks) blocks->isUsed = false;
    // Each page learns every size it is drawn at before it is read: a page drawn both small and
    // at full size is read once, and the pages that need reading are read side by side.
    // A list's shapes are brought up to its corners as its pages learn their sizes.
    auto prepare = [&](const DrawList& triangles, ShapeList which, Use use) {
        std::vector<Shape>& listed = shapes[which];
        if (use == Use::Want) listed.resize(triangles.Indices().size() / 3);
        Shape* shape = listed.data();
        for (const DrawList::Batch& batch : triangles.Batches()) {
            const auto indices = triangles.Indices().subspan(batch.firstIndex, batch.indexCount);
            auto corner = [&](int i) { return &triangles.Vertices()[indices[i]]; };
            for (int i = 0; i < batch.indexCount; i += 3, ++shape) {
                if (use == Use::Want) {
                    Shaped(*shape, {corner(i), corner(i + 1), corner(i + 2)}, *batch.texture);
                }
                Prepare(*shape, *batch.texture, use);
            }
        }
    };
    // What an opaque middle hides is read as if it were drawn, so that the pages hold what they
    // would have held.
    prepare(list, kDrawn, Use::Want);
    if (list.Hidden()) prepare(*list.Hidden(), kHidden, Use::Want);
    Texture::ReadWantedBands();
    prepare(list, kDrawn, Use::Fill);
    if (list.Hidden()) prepare(*list.Hidden(), kHidden, Use::Make);
    // What shows from a later frame is read a few bands a frame; once all are, its texels are
    // made in a frame of their own, and it shows in the next.
    // The frame in which it opens has built it, and reads nothing for it.
    isWarmingLeft = false;
    framesWarming = list.Warming() ? framesWarming + 1 : 0;
    if (framesWarming == 1) {
        isWarmingLeft = true;
    } else if (framesWarming > 1) {
        prepare(*list.Warming(), kWarming, Use::Want);
        const Texture::Reads reads = Texture::ReadWantedBands(kWarmingRowsPerFrame);
        isWarmingLeft = !reads.isAllRead || reads.rows > 0;
        if (!isWarmingLeft) prepare(*list.Warming(), kWarming, Use::Make);
    }
    std::erase_if(texelBlocks, [](const auto& blocks) { return !blocks->isUsed; });
    // Only what a large triangle reads is counted, and before the threads count with it.
    for (const auto& blocks : texelBlocks) {
        if (!blocks->isCounted && !blocks->sums.empty()) blocks->Count();
    }
    AgeTriangles();
    triangleBounds.clear();
    for (const Triangle& triangle : triangles) {
        const auto& [a, b, c] = triangle.corners;
        triangleBounds.push_back({a.y, c.y, std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x})});
    }
    FindHiding(target);
    auto byte = [](float value) {
        return static_cast<uint32_t>(std::clamp(value, 0.f, 1.f) * 255);
    };
    const uint32_t clear =
        0xff000000 | byte(background.r) << 16 | byte(background.g) << 8 | byte(background.b);
    // A destroyed texture may hand its address to a new one.
    const uint64_t seed = SignatureOf(clear, Texture::DestroyedCount());
    KeepCover(seed, target);
    const std::size_t coverStart = triangles.size() - coverSignatures.size();
    FindChanges(seed, coverStart, target);
    if (bands.empty()) return;
    painting =
        PaintBands(bands, coverStart, clear, coverSignatures.empty() ? nullptr : &cover, target);
    Workers::Begin(painting, static_cast<int>(bands.size()));
    isPainting = true;
}

void Rasterizer::AgeTriangles() {
    ages.clear();
    // The last frame's triangles are looked up by their signatures, which are well mixed, in a
    // table twice as large as they are many: a slot holds the index of one, or none.
    constexpr uint32_t kNone = UINT32_MAX;
    int shift = 64;
    std::size_t slots = 1;
    for (; slots < lastAges.size() * 2; slots *= 2) --shift;
    const uint64_t mask = slots - 1;
    auto slotOf = [&](uint64_t signature) {
        return shift == 64 ? 0 : (signature * 0x9e3779b97f4a7c15 >> shift) & mask;
    };
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        Triangle& triangle = triangles[t];
        // Most triangles stand where they stood in the list; the others are looked up.
        const Aged* last = t < lastAges.size() && lastAges[t].signature == triangle.signature
                               ? &lastAges[t]
                               : nullptr;
        if (!last && !lastAges.empty()) {
            if (!std::exchange(isLastFound, true)) {
                lastAgesFound.assign(slots, kNone);
                for (uint32_t i = 0; i < lastAges.size(); ++i) {
                    std::size_t slot = slotOf(lastAges[i].signature);
                    while (lastAgesFound[slot] != kNone &&
                           lastAges[lastAgesFound[slot]].signature != lastAges[i].signature) {
                        slot = (slot + 1) & mask;
                    }
                    if (lastAgesFound[slot] == kNone) lastAgesFound[slot] = i;
                }
            }
            for (std::size_t slot = slotOf(triangle.signature); lastAgesFound[slot] != kNone;
                 slot = (slot + 1) & mask) {
                if (lastAges[lastAgesFound[slot]].signature == triangle.signature) {
                    last = &lastAges[lastAgesFound[slot]];
                    break;
                }
            }
        }
        triangle.age = last ? std::min(last->frames + 1, kFramesToKeep) : 0;
        ages.push_back({triangle.signature, triangle.age});
    }
    std::swap(ages, lastAges);
    isLastFound = false;
}

void Rasterizer::FindHiding(const Bitmap& target) {
    hiding.clear();
    hidingStarts.assign(triangles.size() + 1, 0);
    if (!isHiding) return;
    const int columns = (target.width + kTileSize - 1) / kTileSize;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        hidingStarts[t] = static_cast<uint32_t>(hiding.size());
        const Triangle& triangle = triangles[t];
        if (!triangle.opaqueBlocks) continue;
        // A sprite is two triangles, each of which covers only half of the tiles it hides.
        const Triangle* before =
            t > 0 && triangles[t - 1].opaqueBlocks ? &triangles[t - 1] : nullptr;
        const uint64_t signature = SignatureOf(triangle.signature, before ? before->signature : 0,
                                               target.width, target.height);
        Shape& shape = *triangleShapes[t];
        if (std::exchange(shape.hidingSignature, signature) == signature) {
            hiding.insert(hiding.end(), shape.hides.begin(), shape.hides.end());
            continue;
        }
        shape.hides.clear();
        Bounds bounds = triangleBounds[t];
        if (before) {
            const Bounds& other = triangleBounds[t - 1];
            bounds = {std::min(bounds.top, other.top), std::max(bounds.bottom, other.bottom),
                      std::min(bounds.left, other.left), std::max(bounds.right, other.right)};
        }
        if (bounds.right < 0 || bounds.left > static_cast<float>(target.width) ||
            bounds.bottom < 0 || bounds.top > static_cast<float>(target.height)) {
            continue;
        }
        // Which pixels of a row of the tile that ends at `bottom` each draws, as `Fill` finds them.
        auto spanOf = [&](const Triangle& one, int y, int bottom) __attribute__((always_inline)) {
            if (y < FirstPixel(one.corners[0].y, bottom) ||
                y >= FirstPixel(one.corners[2].y, bottom)) {
                return std::pair{0, 0};
            }
            return SpanOf(one.corners, y, target.width);
        };
        // Whether a centre of the pixels from `from` up to `to` lies outside `least` to `most`.
        auto isOutside = [](int from, int to, float least, float most) {
            return static_cast<float>(from) + 0.5f < least || static_cast<float>(to) - 0.5f > most;
        };
        const int lastRow = TileOf(bounds.bottom, target.height);
        const int lastColumn = TileOf(bounds.right, target.width);
        for (int row = TileOf(bounds.top, target.height); row <= lastRow; ++row) {
            const int top = row * kTileSize;
            const int bottom = std::min(top + kTileSize, target.height);
            // Only a tile whose pixels' centres all lie within the bounds may be hidden.
            if (isOutside(top, bottom, bounds.top, bounds.bottom)) continue;
            for (int column = TileOf(bounds.left, target.width); column <= lastColumn; ++column) {
                const int left = column * kTileSize;
                const int right = std::min(left + kTileSize, target.width);
                if (isOutside(left, right, bounds.left, bounds.right)) continue;
                bool isAlone = true, isPair = before != nullptr;
                // Whether it alone, or the two together, draw every pixel of the row.
                auto cover = [&](int y) __attribute__((always_inline)) {
                    const auto [first, end] = spanOf(triangle, y, bottom);
                    isAlone &= first <= left && end >= right;
                    if (!isPair) return;
                    const auto [otherFirst, otherEnd] = spanOf(*before, y, bottom);
                    // Side by side, with no pixel between them.
                    const bool isOtherEmpty = otherFirst >= otherEnd, isEmpty = first >= end;
                    isPair = !isOtherEmpty && !isEmpty
                                 ? std::min(first, otherFirst) <= left &&
                                       std::max(end, otherEnd) >= right &&
                                       std::max(first, otherFirst) <= std::min(end, otherEnd)
                             : isEmpty ? !isOtherEmpty && otherFirst <= left && otherEnd >= right
                                       : first <= left && end >= right;
                };
                // The first and last rows first: most tiles that are not covered fail there.
                cover(top);
                cover(bottom - 1);
                const PixelRect tile{left, top, right - left, bottom - top};
                if (!(isAlone || isPair) || !IsOpaqueOver(triangle, tile)) continue;
                for (int y = top + 1; y < bottom - 1 && (isAlone || isPair); ++y) cover(y);
                const auto index = static_cast<uint32_t>(row * columns + column) * 2;
                if (isAlone) {
                    shape.hides.push_back(index);
                } else if (isPair && IsOpaqueOver(*before, tile)) {
                    shape.hides.push_back(index + 1);
                }
            }
        }
        hiding.insert(hiding.end(), shape.hides.begin(), shape.hides.end());
    }
    hidingStarts[triangles.size()] = static_cast<uint32_t>(hiding.size());
}

bool Rasterizer::IsOpaqueOver(const Triangle& triangle, PixelRect tile) {
    // Coordinates change evenly over the screen: the texels read for the pixels of the tile lie
    // between those of its corners' pixels, and each reads the texels right of and below it.
    const Vec2 origin = triangle.corners[0];
    float uLeast = 1e9f, uMost = -1e9f, vLeast = 1e9f, vMost = -1e9f;
    for (const float y : {tile.y + 0.5f, tile.y + tile.height - 0.5f}) {
        for (const float x : {tile.x + 0.5f, tile.x + tile.width - 0.5f}) {
            const float u = triangle.u.atOrigin + triangle.u.perX * (x - origin.x) +
                            triangle.u.perY * (y - origin.y);
            const float v = triangle.v.atOrigin + triangle.v.perX * (x - origin.x) +
                            triangle.v.perY * (y - origin.y);
            uLeast = std::min(uLeast, u);
            uMost = std::max(uMost, u);
            vLeast = std::min(vLeast, v);
            vMost = std::max(vMost, v);
        }
    }
    // Far out, where coordinates are held to their range, nothing is sure.
    constexpr float kFarthest = 8000;
    if (!(uLeast > -kFarthest && uMost < kFarthest && vLeast > -kFarthest && vMost < kFarthest)) {
        return false;
    }
    // With a texel more each way, lest rounding reach one more.
    auto within = [](float least, float most, int first, int size) {
        return std::pair{std::max(static_cast<int>(std::floor(least)) - 2, first),
                         std::min(static_cast<int>(std::floor(most)) + 3, first + size - 1)};
    };
    const PixelRect& held = triangle.held;
    auto [left, right] = within(uLeast, uMost, held.x, held.width);
    const auto [top, bottom] = within(vLeast, vMost, held.y, held.height);
    // Rows of one colour each are read at their first texel.
    if (triangle.isEvenAlongRows) {
        if (triangle.firstColumn < held.x) return false;
        left = std::min(left, triangle.firstColumn);
    }
    if (left > right || top > bottom) return false;
    return triangle.opaqueBlocks->IsOpaque(left, top, right, bottom);
}

std::function<void()> Rasterizer::PaintBands(const std::vector<Band>& where, std::size_t end,
                                             uint32_t clear, const Bitmap* over, Bitmap& target) {
    nextBand = 0;
    const int columns = (target.width + kTileSize - 1) / kTileSize;
    return [this, &where, end, clear, over, columns, &target] {
        for (std::size_t i; (i = nextBand++) < where.size();) {
            const Band& band = where[i];
            PaintBand(band, end, clear, target);
            if (!over) continue;
            // Only where the cover is not clear is it laid.
            const std::size_t rowStart = static_cast<std::size_t>(band.top / kTileSize) * columns;
            for (const Run& run : band.runs) {
                for (int column = run.left / kTileSize; column * kTileSize < run.right; ++column) {
                    Lay(*over, coverShown[rowStart + column], target);
                }
            }
        }
    };
}

void Rasterizer::Lay(const Bitmap& over, PixelRect area, Bitmap& target) {
    const int right = area.x + area.width;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const uint32_t* above = over.Row(y);
        uint32_t* row = target.Row(y);
        int x = area.x;
#if defined(__SSE2__)
        if (isVectorised) {
            for (; x + 4 <= right; x += 4) LayFour(above + x, row + x);
        }
#endif
        for (; x < right; ++x) {
            if (above[x] >> 24 == 255) {
                row[x] = above[x];
            } else if (above[x] != 0) {
                row[x] = Over(Widen(above[x]), row[x]);
            }
        }
    }
}

PixelRect Rasterizer::Shown(const Bitmap& over, PixelRect area, bool& isOpaque) {
    int left = area.x + area.width, right = area.x, top = area.y + area.height, bottom = area.y;
    isOpaque = true;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const uint32_t* row = over.Row(y) + area.x;
        uint32_t any = 0, all = ~0u;
        for (int x = 0; x < area.width; ++x) {
            any |= row[x];
            all &= row[x];
        }
        isOpaque &= all >> 24 == 255;
        if (any == 0) continue;
        int first = 0, last = area.width;
        while (row[first] == 0) ++first;
        while (row[last - 1] == 0) --last;
        left = std::min(left, area.x + first);
        right = std::max(right, area.x + last);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (right <= left) return {};
    return {left, top, right - left, bottom - top};
}

void Rasterizer::PaintBand(const Band& band, std::size_t end, uint32_t clear, Bitmap& target) {
    auto lay = [&](const Run& run, const Bitmap* from, Bitmap& into) {
        for (int y = band.top; y < band.bottom; ++y) {
            uint32_t* row = into.Row(y);
            if (from) {
                std::copy(from->Row(y) + run.left, from->Row(y) + run.right, row + run.left);
            } else {
                std::fill(row + run.left, row + run.right, clear);
            }
        }
    };
    // A tile's under is kept by itself, so that only the tiles that have one hold its memory.
    auto keepUnder = [&](const Run& run, bool isTaken) {
        const int first = (band.top / kTileSize * underColumns + run.left / kTileSize) * kTileSize;
        for (int y = band.top; y < band.bottom; ++y) {
            uint32_t* kept = under.Row(first + y - band.top);
            uint32_t* row = target.Row(y) + run.left;
            if (isTaken) {
                std::copy(row, row + (run.right - run.left), kept);
            } else {
                std::copy(kept, kept + (run.right - run.left), row);
            }
        }
    };
    for (const Piece& piece : band.pieces) {
        if (piece.isOnBase && piece.held < piece.from) {
            if (piece.held == 0) lay(piece.run, nullptr, base);
            const Band alone{band.top, band.bottom, {piece.run}, {}};
            FillEach(piece.held, piece.from, alone, base);
        }
        if (piece.isOnUnder) {
            keepUnder(piece.run, false);
        } else if (!piece.isOverHidden) {
            lay(piece.run, piece.isOnBase ? &base : nullptr, target);
        }
        // What a tile keeps over nothing is drawn anew when the same triangles first stand still.
        auto keep = [&](Bitmap& into, TileLayer& layer, std::size_t from, std::size_t to) {
            for (int y = band.top; y < band.bottom; ++y) {
                std::fill(into.Row(y) + piece.run.left, into.Row(y) + piece.run.right, 0u);
            }
            const Band alone{band.top, band.bottom, {piece.run}, {}};
            FillEach(from, to, alone, into);
            const PixelRect area{piece.run.left, band.top, piece.run.right - piece.run.left,
                                 band.bottom - band.top};
            layer.shown = Shown(into, area, layer.isOpaque);
        };
        for (int m = 0; m < piece.middleCount; ++m) {
            const Middle& between = piece.middles[m];
            if (between.isNew) {
                keep(middles[between.slot], tileMiddles[piece.tile][between.slot], between.start,
                     between.end);
            }
        }
        if (piece.isTopNew) keep(top, tileTops[piece.tile], piece.to, end);
    }
    // Each triangle is drawn over the pieces that do not hold it already, side by side ones in
    // one go, so that a span is worked out once however many tiles it crosses. A piece's middle
    // is laid when the triangles reach it.
    auto last = [end](const Piece& piece) {
        return piece.isUnderTop ? piece.to : static_cast<uint32_t>(end);
    };
    uint32_t first = std::ranges::min(band.pieces, {}, &Piece::from).from;
    Band drawn{band.top, band.bottom, {}, {}};
    while (first < end) {
        uint32_t next = static_cast<uint32_t>(end);
        drawn.runs.clear();
        for (const Piece& piece : band.pieces) {
            auto bound = [&](uint32_t at) {
                if (at > first) next = std::min(next, at);
            };
            bound(piece.from);
            bound(last(piece));
            if (piece.isUnderNew) {
                if (piece.underAt == first) keepUnder(piece.run, true);
                bound(piece.underAt);
            }
            bool isHeld = false;
            for (int m = 0; m < piece.middleCount; ++m) {
                const Middle& between = piece.middles[m];
                if (between.start == first) {
                    Lay(middles[between.slot], tileMiddles[piece.tile][between.slot].shown, target);
                }
                bound(between.start);
                bound(between.end);
                isHeld |= first >= between.start && first < between.end;
            }
            if (isHeld) continue;
            if (piece.from > first || last(piece) <= first) continue;
            if (!drawn.runs.empty() && drawn.runs.back().right == piece.run.left) {
                drawn.runs.back().right = piece.run.right;
            } else {
                drawn.runs.push_back(piece.run);
            }
        }
        if (drawn.runs.empty() && next == end) break;
        FillEach(first, next, drawn, target);
        first = next;
    }
    // An under that ends after everything drawn is taken now.
    for (const Piece& piece : band.pieces) {
        if (piece.isUnderNew && piece.underAt >= first) keepUnder(piece.run, true);
    }
    for (const Piece& piece : band.pieces) {
        if (piece.isUnderTop) Lay(top, tileTops[piece.tile].shown, target);
    }
}

void Rasterizer::KeepCover(uint64_t seed, const Bitmap& target) {
    auto commonStart = [&](const std::vector<uint64_t>& signatures) {
        std::size_t count = 0;
        while (count < signatures.size() && count < triangles.size() &&
               triangles[count].signature == signatures[count]) {
            ++count;
        }
        return count;
    };
    auto commonEnd = [&](const std::vector<uint64_t>& signatures) {
        std::size_t count = 0;
        while (count < signatures.size() && count < triangles.size() &&
               triangles.rbegin()[count].signature == signatures.rbegin()[count]) {
            ++count;
        }
        return count;
    };
    const bool isSameScreen =
        seed == lastSeed && target.width == lastWidth && target.height == lastHeight;
    const std::size_t common = isSameScreen ? commonStart(lastSignatures) : 0;
    const std::size_t commonAtEnd = isSameScreen ? commonEnd(lastSignatures) : 0;
    if (!isSameScreen) recentChanges.clear();
    const bool isStill =
        isSameScreen && common == triangles.size() && lastSignatures.size() == triangles.size();
    if (!isStill) {
        recentChanges.push_back(commonAtEnd);
        if (recentChanges.size() > kFramesToGrowCover) recentChanges.pop_front();
    }
    // What none of the recent changes reached at the end of the list.
    std::size_t stillAtEnd = triangles.size();
    for (const std::size_t frame : recentChanges) stillAtEnd = std::min(stillAtEnd, frame);

    // What stands still above everything that moves is drawn once into the cover, over nothing,
    // and laid over each frame. Blending it at once may round a channel by a step or two
    // otherwise than blending its triangles in turn would.
    const std::size_t most = triangles.size() - std::min(triangles.size(), common + 1);
    if (!isSameScreen || cover.width != target.width || cover.height != target.height ||
        commonEnd(coverSignatures) < coverSignatures.size() ||
        coverSignatures.size() >= triangles.size()) {
        if (!isSameScreen || !coverSignatures.empty()) ++coverChanges;
        coverSignatures.clear();
    }
    const std::size_t steadyFrames = coverSignatures.empty() ? 2 : kFramesToGrowCover;
    if (stillAtEnd > coverSignatures.size() && stillAtEnd <= most &&
        stillAtEnd < triangles.size() && recentChanges.size() >= steadyFrames) {
        if (cover.width != target.width || cover.height != target.height) {
            cover = Bitmap(target.width, target.height);
        }
        ++coverChanges;
        coverSignatures.clear();
        const auto start = static_cast<uint32_t>(triangles.size() - stillAtEnd);
        std::vector<Band> whole;
        for (int top = 0; top < target.height; top += kTileSize) {
            const Run all{0, target.width};
            whole.push_back({top,
                             std::min(top + kTileSize, target.height),
                             {all},
                             {{all, 0, start, 0, false}}});
        }
        Workers::RunEverywhere(PaintBands(whole, triangles.size(), 0, nullptr, cover),
                               static_cast<int>(whole.size()));
        // And where each tile of it is clear or opaque, a row of tiles to each thread.
        const int columns = (target.width + kTileSize - 1) / kTileSize;
        coverShown.assign(whole.size() * columns, {});
        coverOpaque.assign(whole.size() * columns, false);
        std::atomic<std::size_t> nextRow = 0;
        Workers::RunEverywhere(
            [&] {
                for (std::size_t row; (row = nextRow++) < whole.size();) {
                    const Band& band = whole[row];
                    for (int column = 0; column < columns; ++column) {
                        const int left = column * kTileSize;
                        const PixelRect tile{left, band.top,
                                             std::min(kTileSize, target.width - left),
                                             band.bottom - band.top};
                        bool isOpaque = false;
                        coverShown[row * columns + column] = Shown(cover, tile, isOpaque);
                        coverOpaque[row * columns + column] = isOpaque;
                    }
                }
            },
            static_cast<int>(whole.size()));
        for (std::size_t t = start; t < triangles.size(); ++t) {
            coverSignatures.push_back(triangles[t].signature);
        }
    }
    lastSignatures.clear();
    for (const Triangle& triangle : triangles) lastSignatures.push_back(triangle.signature);
    lastSeed = seed;
}

void Rasterizer::FindChanges(uint64_t seed, std::size_t coverStart, const Bitmap& target) {
    const int columns = (target.width + kTileSize - 1) / kTileSize;
    const int rows = (target.height + kTileSize - 1) / kTileSize;
    const std::size_t tileCount = static_cast<std::size_t>(columns) * rows;
    tileSignatures.assign(tileCount, seed);
    reaches.assign(tileCount, {});
    if (base.width != target.width || base.height != target.height) {
        base = Bitmap(target.width, target.height);
        tileBases.clear();
    }
    tileBases.resize(tileCount);
    // The pictures a screen no longer uses are given up, and made again when one needs them.
    ++frames;
    auto isUnused = [&](const Bitmap& picture, uint64_t used) {
        return !picture.pixels.empty() &&
               (picture.width != target.width || picture.height != target.height ||
                frames - used > kFramesToRelease);
    };
    if (isUnused(top, topUsed)) {
        top = Bitmap();
        tileTops.clear();
    }
    tileTops.resize(tileCount);
    if (tileMiddles.size() != tileCount) tileMiddles.assign(tileCount, {});
    for (int slot = 0; slot < kMiddles; ++slot) {
        if (!isUnused(middles[slot], middlesUsed[slot])) continue;
        middles[slot] = Bitmap();
        for (auto& layers : tileMiddles) layers[slot] = {};
    }
    if (!under.pixels.empty() && (underColumns != columns ||
                                  static_cast<std::size_t>(under.height) != tileCount * kTileSize ||
                                  frames - underUsed > kFramesToRelease)) {
        under = Bitmap();
        tileUnders.clear();
    }
    tileUnders.resize(tileCount);
    tilesSettled.resize(tileCount);
    tilesHidden.resize(tileCount);
    const auto width = static_cast<float>(target.width);
    const auto height = static_cast<float>(target.height);
    // What each tile is reached by is gone through for every triangle over every tile it spans:
    // the tiles' records are reached directly, their sizes being those of the screen's tiles.
    uint64_t* const signatures = tileSignatures.data();
    Reach* const tileReaches = reaches.data();
    const TileBase* const bases = tileBases.data();
    const TileUnder* const unders = tileUnders.data();
    // What one triangle adds to what a tile is reached by.
    auto reachTile = [&](std::size_t t, std::size_t tile, int column, int row)
        __attribute__((always_inline)) {
        const Triangle& triangle = triangles.data()[t];
        const Bounds& bounds = triangleBounds.data()[t];
        const bool isBelowCover = t < coverStart;
        const bool isStill = isBelowCover && triangle.age >= kFramesToKeep;
        const auto after = static_cast<uint32_t>(t + 1);
        uint64_t& signature = signatures[tile];
        signature = Mixed(signature, triangle.signature);
        Reach& reach = tileReaches[tile];
        ++reach.count;
        reach.isStillSoFar &= isStill;
        if (reach.isStillSoFar) reach.still = {reach.count, signature, after};
        const TileBase& kept = bases[tile];
        if (reach.count == kept.count && isBelowCover && signature == kept.signature) {
            reach.from = after;
        }
        reach.isSameSoFar &= isBelowCover && triangle.age > 0;
        if (reach.isSameSoFar) reach.same = {reach.count, signature, after};
        const TileUnder& beneath = unders[tile];
        if (reach.count == beneath.count && isBelowCover && signature == beneath.signature) {
            reach.underFrom = after;
        }
        if (isBelowCover && reach.count == std::max(beneath.wanted, 1u)) {
            reach.underAt = after;
            reach.underSignature = signature;
        }
        // Above what the base may hold, what has stood still is kept by the tile's top, or by its
        // middles between what moves.
        if (!isBelowCover || reach.isStillSoFar) return;
        const float tileLeft = static_cast<float>(column * kTileSize);
        const float tileTop = static_cast<float>(row * kTileSize);
        const float area = std::max(0.f, std::min(bounds.right, tileLeft + kTileSize) -
                                             std::max(bounds.left, tileLeft)) *
                           std::max(0.f, std::min(bounds.bottom, tileTop + kTileSize) -
                                             std::max(bounds.top, tileTop));
        // About half of what it spans.
        (isStill ? reach.stillAboveArea : reach.movingArea) += area / 2;
        if (isStill) {
            ++reach.stillAfterCount;
            reach.stillAfterSignature = Mixed(reach.stillAfterSignature, triangle.signature);
            reach.stillAfterArea += area;
        } else {
            auto& least = *std::ranges::min_element(reach.middles, {}, &Reach::Between::area);
            if (reach.stillAfterCount > 0 && reach.stillAfterArea > least.area) {
                least = {reach.stillAfterCount, reach.stillAfterSignature, reach.stillAfterArea,
                         std::max(reach.movingEnd, reach.still.end), static_cast<uint32_t>(t)};
            }
            reach.movingEnd = after;
            reach.stillAfterCount = 0;
            reach.stillAfterSignature = seed;
            reach.stillAfterArea = 0;
        }
    };
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const Bounds& bounds = triangleBounds.data()[t];
        if (bounds.right < 0 || bounds.left > width || bounds.bottom < 0 || bounds.top > height) {
            continue;
        }
        // The tiles that it hides, from left to right and top to bottom.
        // Above the cover too, so that what is hidden does not change as the cover grows: what
        // the cover holds is laid over the tile whole.
        const uint32_t* hides = hiding.data() + hidingStarts[t];
        const uint32_t* hidesEnd = hiding.data() + hidingStarts[t + 1];
        const int firstColumn = TileOf(bounds.left, target.width);
        const int lastColumn = TileOf(bounds.right, target.width);
        const int firstRow = TileOf(bounds.top, target.height);
        const int lastRow = TileOf(bounds.bottom, target.height);
        const int spanned = lastColumn - firstColumn + 1;
        const uint64_t* const reached =
            spanned > 1 || firstRow < lastRow
                ? ReachedTiles(t, {firstColumn, firstRow, spanned, lastRow - firstRow + 1})
                : nullptr;
        for (int row = firstRow; row <= lastRow; ++row) {
            const std::size_t rowStart = static_cast<std::size_t>(row) * columns;
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const std::size_t tile = rowStart + column;
                while (hides != hidesEnd && *hides >> 1 < tile) ++hides;
                if (hides != hidesEnd && *hides >> 1 == tile) {
                    // What lay beneath is hidden: the tile starts afresh from it, or from the one
                    // before it.
                    const bool isWithBefore = *hides++ & 1;
                    const std::size_t start = isWithBefore ? t - 1 : t;
                    signatures[tile] = seed;
                    tileReaches[tile] = {};
                    tileReaches[tile].start = static_cast<uint32_t>(start);
                    if (isWithBefore) reachTile(t - 1, tile, column, row);
                }
                if (reached) {
                    const int bit = (row - firstRow) * spanned + column - firstColumn;
                    if ((reached[bit >> 6] >> (bit & 63) & 1) == 0) continue;
                }
                reachTile(t, tile, column, row);
            }
        }
    }

    const bool isWhole = target.pixels.data() != lastTarget || target.width != lastWidth ||
                         target.height != lastHeight ||
                         lastTileSignatures.size() != tileSignatures.size();
    bands.clear();
    changes.clear();
    // The changes that reach down to the top of the band, so that a run below one of the same
    // width lengthens it: the window takes fewer, taller areas.
    std::vector<std::size_t> open, reaching;
    for (int row = 0; row < rows; ++row) {
        Band band{row * kTileSize, std::min((row + 1) * kTileSize, target.height), {}, {}};
        auto isChanged = [&](int column) {
            const std::size_t tile = static_cast<std::size_t>(row) * columns + column;
            return isWhole || tileSignatures[tile] != lastTileSignatures[tile];
        };
        for (int column = 0; column < columns; ++column) {
            {
                // Most of a tile moves when what moves covers it all, with little standing
                // still above it.
                const std::size_t tile = static_cast<std::size_t>(row) * columns + column;
                const Reach& reach = reaches[tile];
                const float tileArea =
                    static_cast<float>(std::min(kTileSize, target.width - column * kTileSize) *
                                       (band.bottom - band.top));
                const bool isMostlyMoving =
                    reach.movingArea >= tileArea && reach.stillAboveArea * 2 < reach.movingArea;
                uint32_t& settled = tilesSettled[tile];
                settled = isMostlyMoving ? 0 : std::min(settled + 1, kFramesToKeep);
            }
            if (!isChanged(column)) continue;
            const int left = column * kTileSize;
            const Run run{left, std::min(left + kTileSize, target.width)};
            if (!band.runs.empty() && band.runs.back().right == left) {
                band.runs.back().right = run.right;
            } else {
                band.runs.push_back(run);
            }
            const std::size_t tile = static_cast<std::size_t>(row) * columns + column;
            const Reach& reach = reaches[tile];
            TileBase& kept = tileBases[tile];
            if (reach.from == 0) kept = {};
            const bool isBaseGrowing = reach.still.count > kept.count;
            // What lies beneath the first triangle that shows is not drawn.
            const uint32_t from = reach.from > 0 ? reach.from : reach.start;
            if (isBaseGrowing) {
                // More of what lies beneath has stood still: the base holds it from now on.
                kept = {reach.still.count, reach.still.signature};
                band.pieces.push_back(
                    {run, static_cast<uint32_t>(tile), reach.still.end, from, true});
            } else {
                band.pieces.push_back(
                    {run, static_cast<uint32_t>(tile), from, from, reach.from > 0});
                band.pieces.back().isOverHidden = reach.from == 0 && reach.start > 0;
            }
            Piece& piece = band.pieces.back();
            // A tile drawn again is copied, as it stands under the first triangle that changed,
            // to its under, which the next frame starts from if nothing beneath that changes.
            TileUnder& beneath = tileUnders[tile];
            const bool isSettled = tilesSettled[tile] >= kFramesToKeep;
            if (!isSettled) {
                beneath.count = 0;
            } else if (reach.underFrom > piece.from && !isBaseGrowing) {
                underUsed = frames;
                piece.from = reach.underFrom;
                piece.held = reach.underFrom;
                piece.isOnUnder = true;
                piece.isOnBase = true;
            } else if (reach.underFrom == 0) {
                beneath.count = 0;
            }
            // What stands still above the last that moves is drawn once into the top, and laid.
            TileLayer& above = tileTops[tile];
            if (reach.movingEnd > 0 && reach.stillAfterCount > 0 && reach.movingEnd >= piece.from) {
                const TileLayer wanted{reach.stillAfterCount, reach.movingEnd,
                                       reach.stillAfterSignature};
                if (above.IsSame(wanted)) {
                    if (top.pixels.empty()) top = Bitmap::Blank(target.width, target.height);
                    topUsed = frames;
                    piece.to = reach.movingEnd;
                    piece.isUnderTop = true;
                    piece.isTopNew = !std::exchange(above.isDrawn, true);
                } else {
                    above = wanted;
                }
            } else {
                above = {};
            }
            // Under a cover, or a top, opaque all over it, a tile shows only what they hold: once
            // it has been drawn so, it is left as it is while they stay.
            const bool isHidden = (!coverSignatures.empty() && coverOpaque[tile]) ||
                                  (piece.isUnderTop && !piece.isTopNew && above.isOpaque);
            if (!isWhole && isHidden && !isBaseGrowing && !piece.isTopNew &&
                tilesHidden[tile] == coverChanges) {
                band.pieces.pop_back();
                if (band.runs.back().left == run.left) {
                    band.runs.pop_back();
                } else {
                    band.runs.back().right = run.left;
                }
                continue;
            }
            tilesHidden[tile] = isHidden ? coverChanges : 0;
            // And so is what stands still between what moves, laid in its place.
            // Each middle wanted keeps the slot that holds it, or takes one that holds none; one
            // beneath what the tile is drawn over is kept for when it is needed again.
            auto& layers = tileMiddles[tile];
            std::array<bool, kMiddles> isTaken{};
            std::array<const Reach::Between*, kMiddles> wanted{};
            for (const Reach::Between& between : reach.middles) {
                if (between.count == 0) continue;
                const TileLayer layer{between.count, between.start, between.signature};
                for (int slot = 0; slot < kMiddles; ++slot) {
                    if (!isTaken[slot] && layers[slot].IsSame(layer)) {
                        isTaken[slot] = true;
                        wanted[slot] = &between;
                        break;
                    }
                }
            }
            for (const Reach::Between& between : reach.middles) {
                if (between.count == 0 || between.start < piece.from ||
                    std::ranges::find(wanted, &between) != wanted.end()) {
                    continue;
                }
                const int slot =
                    static_cast<int>(std::ranges::find(isTaken, false) - isTaken.begin());
                isTaken[slot] = true;
                layers[slot] = {between.count, between.start, between.signature};
            }
            for (int slot = 0; slot < kMiddles; ++slot) {
                if (!isTaken[slot]) layers[slot] = {};
                if (!wanted[slot] || wanted[slot]->start < piece.from) continue;
                if (middles[slot].pixels.empty())
                    middles[slot] = Bitmap::Blank(target.width, target.height);
                middlesUsed[slot] = frames;
                piece.middles[piece.middleCount++] = {wanted[slot]->start, wanted[slot]->end, slot,
                                                      !std::exchange(layers[slot].isDrawn, true)};
            }
            // Where something changes now and then beneath what changes on every frame, the under
            // stays where it was, and moves down only if it does so for frames running.
            uint32_t underAt = reach.underAt;
            uint64_t underSignature = reach.underSignature;
            beneath.framesBelow = reach.same.count < beneath.wanted ? beneath.framesBelow + 1 : 0;
            if (reach.same.count >= beneath.wanted || beneath.framesBelow > 1) {
                beneath.wanted = reach.same.count;
                underAt = reach.same.end;
                underSignature = reach.same.signature;
            }
            const bool isMiddleAcross = std::ranges::any_of(
                std::span(piece.middles.data(), piece.middleCount), [&](const Middle& between) {
                    return between.start < underAt && between.end > underAt;
                });
            const bool isUnderHeld = beneath.count == beneath.wanted && reach.underFrom > 0 &&
                                     reach.underFrom == underAt;
            if (isSettled && beneath.wanted > 0 && underAt > piece.from && !isMiddleAcross &&
                !isUnderHeld && (!piece.isUnderTop || underAt <= piece.to)) {
                if (under.pixels.empty()) {
                    under = Bitmap::Blank(kTileSize, static_cast<int>(tileCount) * kTileSize);
                    underColumns = columns;
                }
                underUsed = frames;
                piece.underAt = underAt;
                piece.isUnderNew = true;
                beneath.count = beneath.wanted;
                beneath.signature = underSignature;
            } else if (!isUnderHeld) {
                beneath.count = 0;
            }
        }
        // The window takes only the tiles that changed.
        reaching.clear();
        for (const Run& run : band.runs) {
            const auto above = std::ranges::find_if(open, [&](std::size_t i) {
                return changes[i].x == run.left && changes[i].width == run.right - run.left;
            });
            if (above != open.end()) {
                changes[*above].height += band.bottom - band.top;
                reaching.push_back(*above);
            } else {
                changes.push_back(
                    {run.left, band.top, run.right - run.left, band.bottom - band.top});
                reaching.push_back(changes.size() - 1);
            }
        }
        std::swap(open, reaching);
        if (!band.runs.empty()) bands.push_back(std::move(band));
    }
    std::swap(tileSignatures, lastTileSignatures);
    lastTarget = target.pixels.data();
    lastWidth = target.width;
    lastHeight = target.height;
}

const uint64_t* Rasterizer::ReachedTiles(std::size_t t, PixelRect tiles) {
    const Triangle& triangle = triangles[t];
    Shape& shape = *triangleShapes[t];
    if (shape.isFootprintKnown && shape.tiles == tiles) return shape.reachedTiles.data();
    shape.isFootprintKnown = true;
    shape.tiles = tiles;
    shape.reachedTiles.assign((static_cast<std::size_t>(tiles.width) * tiles.height + 63) / 64, 0);
    const Footprint footprint(triangle);
    const auto& [a, b, c] = triangle.corners;
    const Bounds bounds{a.y, c.y, std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x})};
    int bit = 0;
    for (int row = tiles.y; row < tiles.y + tiles.height; ++row) {
        for (int column = tiles.x; column < tiles.x + tiles.width; ++column, ++bit) {
            if (footprint.Reaches(column, row, bounds)) {
                shape.reachedTiles[bit >> 6] |= uint64_t{1} << (bit & 63);
            }
        }
    }
    return shape.reachedTiles.data();
}

Rasterizer::Footprint::Footprint(const Triangle& triangle) : triangle(triangle) {
    const auto& [a, b, c] = triangle.corners;
    const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const float inward = turn > 0 ? 1.f : turn < 0 ? -1.f : 0.f;
    for (int i = 0; i < 3; ++i) {
        const Vec2 from = triangle.corners[i];
        const Vec2 to = triangle.corners[(i + 1) % 3];
        const float across = (from.y - to.y) * inward;
        const float down = (to.x - from.x) * inward;
        sides[i] = {across, down, -(across * from.x + down * from.y)};
    }
}

bool Rasterizer::Footprint::Reaches(int column, int row, const Bounds& bounds) const {
    // The part of the tile within the bounds, and a pixel more round it, lest rounding reach one
    // more: a point at its middle, and how far it spreads each way.
    constexpr float kMargin = 1;
    const float left = std::max(static_cast<float>(column * kTileSize), bounds.left) - kMargin;
    const float right =
        std::min(static_cast<float>((column + 1) * kTileSize), bounds.right) + kMargin;
    const float top = std::max(static_cast<float>(row * kTileSize), bounds.top) - kMargin;
    const float bottom =
        std::min(static_cast<float>((row + 1) * kTileSize), bounds.bottom) + kMargin;
    const float x = (left + right) / 2, y = (top + bottom) / 2;
    const float wide = (right - left) / 2, high = (bottom - top) / 2;
    for (const auto& [across, down, offset] : sides) {
        if (across * x + down * y + offset + std::abs(across) * wide + std::abs(down) * high < 0) {
            return false;
        }
    }
    if (!triangle.clearBlocks) return true;
    // The texels read there, with their neighbours that filtering mixes in, and one more each
    // way, of those that it reads at all.
    const Vec2 corner = triangle.corners[0];
    const PixelRect& reads = triangle.held;
    auto spread = [&](const Slope& s, int least, int size) {
        const float middle = s.atOrigin + s.perX * (x - corner.x) + s.perY * (y - corner.y);
        const float reach = std::abs(s.perX) * wide + std::abs(s.perY) * high;
        const auto lowest = static_cast<float>(least);
        const auto most = static_cast<float>(least + size - 1);
        return std::pair{
            static_cast<int>(std::clamp(std::floor(middle - reach) - 1, lowest, most)),
            static_cast<int>(std::clamp(std::floor(middle + reach) + 2, lowest, most))};
    };
    const auto [firstColumn, lastColumn] = spread(triangle.u, reads.x, reads.width);
    const auto [firstRow, lastRow] = spread(triangle.v, reads.y, reads.height);
    return !triangle.clearBlocks->IsClear(
        *triangle.texels,
        {firstColumn, firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1});
}

bool Rasterizer::TexelBlocks::IsClear(const Bitmap& texels, PixelRect area) const {
    const int right = area.x + area.width - 1;
    const int bottom = area.y + area.height - 1;
    if (CountNotClear(area.x, area.y, right, bottom) == 0) return true;
    // The blocks that its edges cut, which only a part of what was read may hold, are known only
    // where a larger area was read.
    for (int row = area.y >> kClearBlockShift; row <= bottom >> kClearBlockShift; ++row) {
        for (int column = area.x >> kClearBlockShift; column <= right >> kClearBlockShift;
             ++column) {
            const State state = states[static_cast<std::size_t>(row) * columns + column];
            if (state == State::Clear) continue;
            if (state != State::Unknown) return false;
            const int left = std::max(column << kClearBlockShift, area.x);
            const int last = std::min(((column + 1) << kClearBlockShift) - 1, right);
            const int lowest = std::min(((row + 1) << kClearBlockShift) - 1, bottom);
            for (int y = std::max(row << kClearBlockShift, area.y); y <= lowest; ++y) {
                const uint32_t* line = texels.Row(y);
                if (std::any_of(line + left, line + last + 1, [](uint32_t texel) { return texel; }))
                    return false;
            }
        }
    }
    return true;
}

void Rasterizer::Shaped(Shape& shape, std::array<const DrawList::PixelVertex*, 3> corners,
                        const Texture& texture) {
    const unsigned destroyedCount = Texture::DestroyedCount();
    // Bit for bit: a corner at -0 is not taken for one at 0.
    auto isSame = [](float a, float b) {
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    };
    auto isGiven = [&](int i) {
        const DrawList::PixelVertex &was = shape.given[i], &is = *corners[i];
        return isSame(was.x, is.x) && isSame(was.y, is.y) && was.rgba == is.rgba &&
               isSame(was.u, is.u) && isSame(was.v, is.v);
    };
    // A destroyed texture may hand its address to a new one.
    if (shape.texture == &texture && shape.destroyedCount == destroyedCount && isGiven(0) &&
        isGiven(1) && isGiven(2)) {
        return;
    }
    shape = {};
    for (int i = 0; i < 3; ++i) shape.given[i] = *corners[i];
    shape.texture = &texture;
    shape.destroyedCount = destroyedCount;
    std::ranges::sort(corners, {}, &DrawList::PixelVertex::y);
    const auto &a = *corners[0], &b = *corners[1], &c = *corners[2];
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::abs(area) < 1e-4f) return;
    shape.isFlat = false;
    shape.area = area;
    auto slope = [&](float atA, float atB, float atC) {
        return Slope{atA, ((atB - atA) * (c.y - a.y) - (atC - atA) * (b.y - a.y)) / area,
                     ((atC - atA) * (b.x - a.x) - (atB - atA) * (c.x - a.x)) / area};
    };

    // The less reduced direction decides, so that the stretched middle of a nine-slice stays sharp.
    shape.u = slope(a.u, b.u, c.u);
    shape.v = slope(a.v, b.v, c.v);
    float span = std::min(std::hypot(shape.u.perX, shape.u.perY) * texture.Width(),
                          std::hypot(shape.v.perX, shape.v.perY) * texture.Height());
    int level = 0;
    for (; texture.IsFile() && level < Texture::kSmallestLevel && span > kMostTexelsPerPixel;
         ++level) {
        span /= 2;
    }
    shape.level = level;
    shape.span = span;
    // What the corners reach, and a texel around it for filtering.
    const int levelWidth = texture.Width() >> level;
    const int levelHeight = texture.Height() >> level;
    std::tie(shape.uLeast, shape.uMost) = std::minmax({a.u, b.u, c.u});
    std::tie(shape.vLeast, shape.vMost) = std::minmax({a.v, b.v, c.v});
    const auto left = static_cast<int>(std::floor(shape.uLeast * levelWidth)) - 2;
    const auto top = static_cast<int>(std::floor(shape.vLeast * levelHeight)) - 2;
    shape.reach = {left, top, static_cast<int>(std::ceil(shape.uMost * levelWidth)) + 2 - left,
                   static_cast<int>(std::ceil(shape.vMost * levelHeight)) + 2 - top};
    Triangle& triangle = shape.ready;
    triangle.corners = {Vec2{a.x, a.y}, Vec2{b.x, b.y}, Vec2{c.x, c.y}};
    triangle.isPlain = true;
    for (int i = 0; i < 4; ++i) {
        triangle.rgba[i] = slope(a.rgba[i], b.rgba[i], c.rgba[i]);
        triangle.isPlain &= (a.rgba[i] & b.rgba[i] & c.rgba[i]) == 255;
    }
    // Light that adds has no opacity.
    triangle.isOpaque = (a.rgba[3] & b.rgba[3] & c.rgba[3]) == 255;
}

void Rasterizer::Prepare(Shape& shape, Texture& texture, Use use) {
    if (shape.isFlat) return;
    if (use == Use::Want) {
        texture.Want(shape.level, shape.reach);
        return;
    }
    const PixelRect reach = shape.reach;
    const Bitmap& texels = texture.Pixels(shape.level, reach);
    if (texels.pixels.empty()) return;
    const PixelRect held{std::max(reach.x, 0), std::max(reach.y, 0),
                         std::min(reach.x + reach.width, texels.width) - std::max(reach.x, 0),
                         std::min(reach.y + reach.height, texels.height) - std::max(reach.y, 0)};
    const float area = std::abs(shape.area) / 2;
    const bool isLarge = area >= kLeastAreaForClearBlocks && !held.IsEmpty();
    const bool mayHide = isHiding && shape.ready.isOpaque && area >= kLeastAreaToHide &&
                         !held.IsEmpty() && use == Use::Fill;
    TexelBlocks* blocks = isLarge || mayHide ? BlocksOf(texture, texels, held) : nullptr;
    // A triangle that reads no clear block is drawn as if none were known.
    const TexelBlocks* clear = nullptr;
    if (isLarge) {
        if (!blocks->isCounted) blocks->Count();
        const auto blocksHeld = static_cast<uint32_t>(
            (((held.x + held.width - 1) >> kClearBlockShift) - (held.x >> kClearBlockShift) + 1) *
            (((held.y + held.height - 1) >> kClearBlockShift) - (held.y >> kClearBlockShift) + 1));
        if (blocks->CountNotClear(held.x, held.y, held.x + held.width - 1,
                                  held.y + held.height - 1) < blocksHeld) {
            clear = blocks;
        }
    }
    // What shows from a later frame learns now where its large triangles read nothing.
    if (use == Use::Make) return;
    Triangle& triangle = shape.ready;
    triangle.texels = &texels;
    triangle.clearBlocks = clear;
    triangle.opaqueBlocks = mayHide ? blocks : nullptr;
    triangle.held = held;
    triangleShapes.push_back(&shape);
    // Over the same texels, it is readied as it was.
    if (shape.isReady && shape.pixels == texels.pixels.data() && shape.width == texels.width &&
        shape.height == texels.height && shape.editCount == texture.EditCount()) {
        triangles.push_back(triangle);
        return;
    }
    auto inTexels = [](Slope s, int size) {
        return Slope{s.atOrigin * size - 0.5f, s.perX * size, s.perY * size};
    };
    triangle.u = inTexels(shape.u, texels.width);
    triangle.v = inTexels(shape.v, texels.height);
    // A patch of plain colour drawn large, as a dimmer is, or a band of a frame drawn long, reads
    // a few texels, each row of them of one colour, and each span of it is of one colour. What
    // filtering may read from the corners is looked at, and a texel more around it, lest rounding
    // reach one more.
    const auto within = [](float least, float most, int size) {
        return std::pair{std::max(static_cast<int>(std::floor(least * size - 0.5f)) - 1, 0),
                         std::min(static_cast<int>(std::floor(most * size - 0.5f)) + 2, size - 1)};
    };
    const auto [firstColumn, lastColumn] = within(shape.uLeast, shape.uMost, texels.width);
    const auto [firstRow, lastRow] = within(shape.vLeast, shape.vMost, texels.height);
    triangle.firstColumn = 0;
    triangle.isEvenAlongRows = false;
    if (shape.span < kMostTexelsPerPixelOfAPatch &&
        (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) <= kMostTexelsOfAPatch) {
        triangle.firstColumn = firstColumn;
        triangle.isEvenAlongRows = true;
        for (int y = firstRow; y <= lastRow && triangle.isEvenAlongRows; ++y) {
            const uint32_t* line = texels.Row(y) + firstColumn;
            triangle.isEvenAlongRows = std::all_of(line + 1, line + lastColumn - firstColumn + 1,
                                                   [&](uint32_t texel) { return texel == *line; });
        }
    }
    triangle.signature =
        SignatureOf(triangle.corners, triangle.u, triangle.v, triangle.rgba, triangle.isPlain,
                    texels.pixels.data(), texels.width, texels.height, texture.EditCount());
    shape.pixels = texels.pixels.data();
    shape.width = texels.width;
    shape.height = texels.height;
    shape.editCount = texture.EditCount();
    shape.isReady = true;
    shape.isFootprintKnown = false;
    triangles.push_back(triangle);
}

Rasterizer::TexelBlocks* Rasterizer::BlocksOf(const Texture& texture, const Bitmap& texels,
                                              PixelRect area) {
    const unsigned destroyedCount = Texture::DestroyedCount();
    auto found = std::ranges::find_if(texelBlocks, [&](const auto& blocks) {
        return blocks->texture == &texture && blocks->pixels == texels.pixels.data() &&
               blocks->editCount == texture.EditCount() && blocks->destroyedCount == destroyedCount;
    });
    constexpr int kSide = 1 << kClearBlockShift;
    if (found == texelBlocks.end()) {
        const int columns = (texels.width + kSide - 1) / kSide;
        const int rows = (texels.height + kSide - 1) / kSide;
        texelBlocks.push_back(std::make_unique<TexelBlocks>(
            TexelBlocks{&texture,
                        texels.pixels.data(),
                        texture.EditCount(),
                        destroyedCount,
                        columns,
                        rows,
                        std::vector<TexelBlocks::State>(static_cast<std::size_t>(columns) * rows,
                                                        TexelBlocks::State::Unknown),
                        {},
                        {},
                        false,
                        false}));
        found = texelBlocks.end() - 1;
    }
    TexelBlocks& blocks = **found;
    blocks.isUsed = true;
    const auto isInside = [&](const PixelRect& looked) {
        return looked.x <= area.x && looked.y <= area.y &&
               looked.x + looked.width >= area.x + area.width &&
               looked.y + looked.height >= area.y + area.height;
    };
    if (std::ranges::none_of(blocks.looked, isInside)) Learn(blocks, texels, area);
    return &blocks;
}

void Rasterizer::Learn(TexelBlocks& blocks, const Bitmap& texels, PixelRect area) {
    constexpr int kSide = 1 << kClearBlockShift;
    constexpr std::size_t kMostAreasKept = 32;
    if (blocks.looked.size() == kMostAreasKept) blocks.looked.erase(blocks.looked.begin());
    blocks.looked.push_back(area);
    // Only the texels of `area` are sure to be right: the blocks wholly inside it are looked at.
    bool isNew = false;
    const int firstRow = (area.y + kSide - 1) / kSide;
    const int firstColumn = (area.x + kSide - 1) / kSide;
    for (int row = firstRow; row < blocks.rows; ++row) {
        const int top = row * kSide;
        const int bottom = std::min(top + kSide, texels.height);
        if (bottom > area.y + area.height) break;
        for (int column = firstColumn; column < blocks.columns; ++column) {
            const int left = column * kSide;
            const int right = std::min(left + kSide, texels.width);
            if (right > area.x + area.width) break;
            TexelBlocks::State& state =
                blocks.states[static_cast<std::size_t>(row) * blocks.columns + column];
            if (state != TexelBlocks::State::Unknown) continue;
            uint32_t any = 0, all = ~0u;
            for (int y = top; y < bottom; ++y) {
                const uint32_t* line = texels.Row(y);
                for (int x = left; x < right; ++x) {
                    any |= line[x];
                    all &= line[x];
                }
            }
            state = any == 0           ? TexelBlocks::State::Clear
                    : all >> 24 == 255 ? TexelBlocks::State::Opaque
                                       : TexelBlocks::State::Drawn;
            isNew = true;
        }
    }
    // Counted once all that a frame draws has been looked at.
    if (isNew) blocks.isCounted = false;
}

void Rasterizer::TexelBlocks::Count() {
    const auto stride = static_cast<std::size_t>(columns) + 1;
    if (sums.empty()) sums.assign(stride * (rows + 1), 0);
    for (int row = 0; row < rows; ++row) {
        uint32_t sum = 0;
        for (int column = 0; column < columns; ++column) {
            sum += states[static_cast<std::size_t>(row) * columns + column] != State::Clear;
            const std::size_t at = (row + 1) * stride + column + 1;
            sums[at] = sums[at - stride] + sum;
        }
    }
    isCounted = true;
}

bool Rasterizer::TexelBlocks::IsOpaque(int left, int top, int right, int bottom) const {
    const int first = left >> kClearBlockShift, last = right >> kClearBlockShift;
    for (int row = top >> kClearBlockShift; row <= bottom >> kClearBlockShift; ++row) {
        const State* state = states.data() + static_cast<std::size_t>(row) * columns;
        if (!std::all_of(state + first, state + last + 1,
                         [](State each) { return each == State::Opaque; })) {
            return false;
        }
    }
    return true;
}

inline uint32_t Rasterizer::TexelBlocks::CountNotClear(int left, int top, int right,
                                                       int bottom) const {
    const int first = left >> kClearBlockShift;
    const int last = (right >> kClearBlockShift) + 1;
    const auto stride = static_cast<std::size_t>(columns) + 1;
    const std::size_t upper = static_cast<std::size_t>(top >> kClearBlockShift) * stride;
    const std::size_t lower = static_cast<std::size_t>((bottom >> kClearBlockShift) + 1) * stride;
    return sums[lower + last] - sums[upper + last] - sums[lower + first] + sums[upper + first];
}

inline __attribute__((always_inline)) bool Rasterizer::IsClear(const Triangle& triangle, int u,
                                                               int uStep, int v, int vStep,
                                                               int steps) {
    // Coordinates change evenly along a span, so the texels read lie between those of its ends.
    const Bitmap& texels = *triangle.texels;
    const int uMost = (texels.width - 1) << 16;
    const int vMost = (texels.height - 1) << 16;
    const auto [uLeast, uGreatest] =
        std::minmax({std::clamp(u, 0, uMost), std::clamp(u + uStep * steps, 0, uMost)});
    const auto [vLeast, vGreatest] =
        std::minmax({std::clamp(v, 0, vMost), std::clamp(v + vStep * steps, 0, vMost)});
    return triangle.clearBlocks->CountNotClear(
               uLeast >> 16, vLeast >> 16, std::min((uGreatest >> 16) + 1, texels.width - 1),
               std::min((vGreatest >> 16) + 1, texels.height - 1)) == 0;
}

// A pixel belongs to the triangle that holds its centre, so that neighbours share none.
void Rasterizer::FillEach(std::size_t from, std::size_t to, const Band& band,
                          Bitmap& target) const {
    if (band.runs.empty()) return;
    const auto top = static_cast<float>(band.top);
    const auto bottom = static_cast<float>(band.bottom);
    // The runs lie from left to right.
    const auto left = static_cast<float>(band.runs.front().left);
    const auto right = static_cast<float>(band.runs.back().right);
    for (std::size_t t = from; t < to; ++t) {
        const Bounds& bounds = triangleBounds.data()[t];
        if (bounds.top <= bottom && bounds.bottom >= top && bounds.left <= right &&
            bounds.right >= left) {
            Fill(triangles.data()[t], band, target);
        }
    }
}

void Rasterizer::Fill(const Triangle& triangle, const Band& band, Bitmap& target) {
    const auto& [a, b, c] = triangle.corners;
    if (a.y > band.bottom || c.y < band.top) return;
    const float leftmost = std::min({a.x, b.x, c.x});
    const float rightmost = std::max({a.x, b.x, c.x});
    if (std::ranges::none_of(band.runs, [&](const Run& run) {
            return leftmost <= static_cast<float>(run.right) &&
                   rightmost >= static_cast<float>(run.left);
        })) {
        return;
    }
    const int end = FirstPixel(c.y, band.bottom);
    // Scaled or turned art is read a row of texels or more further down for each row of pixels,
    // each new one from far memory: the next row's are asked for while this one is drawn. A
    // picture small enough to stay near, or one read from a few texels, is not foreseen. Nor is a
    // long span of art turned well away from the rows: it reads many texel rows, and the next row
    // of pixels reads most of the same ones, each a few texels to the side.
    constexpr std::size_t kMostTexelsKeptNear = 64 * 1024;
    const bool isAhead =
        triangle.texels->pixels.size() > kMostTexelsKeptNear && !triangle.isEvenAlongRows &&
        (!triangle.isPlain || triangle.u.perX != 1 || triangle.v.perX != 0 || triangle.v.perY != 1);
    // Along a row of pixels, |v.perX| texel rows are read for each pixel; the next row reads its
    // own |v.perY| rows further down, each |u.perX v.perY - u.perY v.perX| / |v.perX| texels to
    // the side of where this row read it.
    const float rowsAlong = std::abs(triangle.v.perX);
    const float rowsDown = std::abs(triangle.v.perY);
    const float pixelArea =
        std::abs(triangle.u.perX * triangle.v.perY - triangle.u.perY * triangle.v.perX);
    const bool isTurnedNear = pixelArea < kNearAside * rowsAlong;
    auto isNear = [&](int from, int to) {
        return isTurnedNear &&
               rowsAlong * static_cast<float>(to - from) >= kRowsReadBefore * rowsDown;
    };
    for (int y = std::max(band.top, FirstPixel(a.y, band.bottom)); y < end; ++y) {
        const auto [left, right] = SpanOf(triangle.corners, y, target.width);
        for (const Run& run : band.runs) {
            const int from = std::max(left, run.left);
            const int to = std::min(right, run.right);
            if (from >= to) continue;
            if (isAhead && y + 1 < end && !isNear(from, to)) Foresee(triangle, y + 1, from, to);
            FillSpan(triangle, y, left, from, to, target.Row(y));
        }
    }
}

void Rasterizer::Foresee(const Triangle& triangle, int y, int from, int to) {
    const Bitmap& texels = *triangle.texels;
    const Vec2 offset = Vec2{from + 0.5f, y + 0.5f} - triangle.corners[0];
    auto start = [&](const Slope& s) {
        return int64_t{Fixed(s.atOrigin + s.perX * offset.x + s.perY * offset.y)};
    };
    const int64_t uStep = Fixed(triangle.u.perX);
    const int64_t vStep = Fixed(triangle.v.perX);
    // A point each sixteen texels across or each row down, whichever comes first.
    constexpr int64_t kLine = 16 << 16;
    const int64_t across = std::abs(uStep) > kLine / 256 ? kLine / std::abs(uStep) : 256;
    const int64_t down =
        std::abs(vStep) > int64_t{1 << 16} / 256 ? int64_t{1 << 16} / std::abs(vStep) : 256;
    const int64_t every = std::max<int64_t>(1, std::min(across, down));
    const int64_t uMost = int64_t{texels.width - 1} << 16;
    const int64_t vMost = int64_t{texels.height - 1} << 16;
    int64_t u = start(triangle.u), v = start(triangle.v);
    for (int64_t x = from; x < to + every; x += every) {
        const auto column = static_cast<int>(std::clamp(u, int64_t{0}, uMost) >> 16);
        const auto upper = static_cast<int>(std::clamp(v, int64_t{0}, vMost) >> 16);
        const uint32_t* texel = texels.Row(upper) + column;
        __builtin_prefetch(texel);
        if (upper + 1 < texels.height) __builtin_prefetch(texel + texels.width);
        u += uStep * every;
        v += vStep * every;
    }
}

void Rasterizer::FillSpan(const Triangle& triangle, int y, int left, int from, int to,
                          uint32_t* row) {
    const Vec2 offset = Vec2{left + 0.5f, y + 0.5f} - triangle.corners[0];
    auto start = [&](const Slope& s) {
        return Fixed(s.atOrigin + s.perX * offset.x + s.perY * offset.y);
    };
    const Bitmap& texels = *triangle.texels;
    const int skipped = from - left;
    const int uStep = Fixed(triangle.u.perX);
    const int vStep = Fixed(triangle.v.perX);
    int u = start(triangle.u) + uStep * skipped;
    int v = start(triangle.v) + vStep * skipped;
    if (triangle.isPlain && uStep == kFixedOne && vStep == 0 && ((u | v) & 0xffff) == 0 && u >= 0 &&
        (u >> 16) + (to - from) <= texels.width && v >= 0 && (v >> 16) < texels.height) {
        // Texel for pixel: what filtering would give is the texel itself.
        const uint32_t* source = texels.Row(v >> 16) + (u >> 16) - from;
        int x = from;
#if defined(__SSE2__)
        if (isVectorised) {
            for (; x + 4 <= to; x += 4) LayFour(source + x, row + x);
        }
#endif
        for (; x < to; ++x) {
            const uint32_t texel = source[x];
            if (texel >> 24 == 255) {
                row[x] = texel;
            } else if (texel != 0) {
                row[x] = Over(Widen(texel), row[x]);
            }
        }
        return;
    }
    std::array<int, 4> rgba, rgbaStep;
    for (int i = 0; i < 4; ++i) {
        rgbaStep[i] = Fixed(triangle.rgba[i].perX);
        rgba[i] = start(triangle.rgba[i]) + rgbaStep[i] * skipped;
    }
    int x = from;
#if defined(__SSE2__)
    if (isVectorised && rgbaStep == std::array{0, 0, 0, 0}) {
        // Eight at a time is quicker than reading along one row four at a time.
        x = triangle.isEvenAlongRows && vStep == 0
                ? FillEvenRowsSpan(triangle, v, rgba, from, to, row)
            : vStep == 0 && !HasWideSteps()
                ? FillLevelSpan(triangle, u, uStep, v, rgba, from, to, row)
                : FillEvenSpan(triangle, u, uStep, v, vStep, rgba, from, to, row);
        u += uStep * (x - from);
        v += vStep * (x - from);
    }
    if (isVectorised) {
        const int uMost = (texels.width - 1) << 16;
        const int vMost = (texels.height - 1) << 16;
        for (; x + 4 <= to; x += 4) {
            // Where each pixel reads and how much of each texel, one by one; then the blending.
            std::array<uint32_t, 4> upperLeft, upperRight, lowerLeft, lowerRight, across, down;
            std::array<std::array<short, 4>, 4> tints;
            for (int k = 0; k < 4; ++k, u += uStep, v += vStep) {
                const int cu = std::clamp(u, 0, uMost);
                const int cv = std::clamp(v, 0, vMost);
                across[k] = cu >> 8 & 255;
                down[k] = cv >> 8 & 255;
                const uint32_t* upper = texels.Row(cv >> 16) + (cu >> 16);
                const uint32_t* lower = down[k] ? upper + texels.width : upper;
                const int next = across[k] ? 1 : 0;
                upperLeft[k] = upper[0];
                upperRight[k] = upper[next];
                lowerLeft[k] = lower[0];
                lowerRight[k] = lower[next];
                if (triangle.isPlain) continue;
                // In the order of the channels in memory: blue, green, red, alpha.
                for (int channel = 0; channel < 4; ++channel) {
                    tints[k][channel] = static_cast<short>(
                        std::clamp(rgba[std::array{2, 1, 0, 3}[channel]] >> 16, 0, 255) + 1);
                }
                for (int i = 0; i < 4; ++i) rgba[i] += rgbaStep[i];
            }
            auto load = [](const std::array<uint32_t, 4>& pixels) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels.data()));
            };
            const __m128i ul = load(upperLeft), ur = load(upperRight);
            const __m128i ll = load(lowerLeft), lr = load(lowerRight);
            auto sampled = [&](auto half, int k) {
                const __m128i sideways = Shares(across[k], across[k + 1]);
                return MixTwo(MixTwo(half(ul), half(ur), sideways),
                              MixTwo(half(ll), half(lr), sideways), Shares(down[k], down[k + 1]));
            };
            __m128i low = sampled(Low, 0);
            __m128i high = sampled(High, 2);
            if (!triangle.isPlain) {
                auto tint = [&](__m128i pixels, int k) {
                    const __m128i factors = _mm_set_epi16(
                        tints[k + 1][3], tints[k + 1][2], tints[k + 1][1], tints[k + 1][0],
                        tints[k][3], tints[k][2], tints[k][1], tints[k][0]);
                    return _mm_srli_epi16(_mm_mullo_epi16(pixels, factors), 8);
                };
                low = tint(low, 0);
                high = tint(high, 2);
            }
            LayFour(low, high, row + x);
        }
    }
#endif
    for (; x < to; ++x, u += uStep, v += vStep) {
        Wide source = Sample(texels, u, v);
        if (!triangle.isPlain) {
            source = Tinted(source, rgba);
            for (int i = 0; i < 4; ++i) rgba[i] += rgbaStep[i];
        }
        if (source != 0) row[x] = source >> 48 == 255 ? Narrow(source) : Over(source, row[x]);
    }
}

#if defined(__SSE2__)
namespace {

/// The tint of a span whose tint does not change, for the four channels of two pixels.
__m128i EvenTint(const std::array<int, 4>& rgba) {
    auto factor = [&](int channel) {
        return static_cast<short>(std::clamp(rgba[channel] >> 16, 0, 255) + 1);
    };
    return _mm_setr_epi16(factor(2), factor(1), factor(0), factor(3), factor(2), factor(1),
                          factor(0), factor(3));
}

}  // namespace

#if defined(__x86_64__)
namespace {

#define WIDE __attribute__((target("avx2"), always_inline)) inline

WIDE __m256i WideLow(__m256i pixels) {
    return _mm256_unpacklo_epi8(pixels, _mm256_setzero_si256());
}
WIDE __m256i WideHigh(__m256i pixels) {
    return _mm256_unpackhi_epi8(pixels, _mm256_setzero_si256());
}

/// Like `SharesOfFour`, for eight pixels laid out as `WideLow` and `WideHigh` leave them.
struct EightShares {
    __m256i low, high;
};
WIDE EightShares WideShares(__m256i each) {
    const __m256i twice = _mm256_packs_epi32(each, each);
    const __m256i pairs = _mm256_unpacklo_epi16(twice, twice);
    return {_mm256_unpacklo_epi32(pairs, pairs), _mm256_unpackhi_epi32(pairs, pairs)};
}

WIDE __m256i WideMix(__m256i a, __m256i b, __m256i share) {
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(256), share);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(a, rest), _mm256_mullo_epi16(b, share)), 8);
}

WIDE __m256i WideOver(__m256i source, __m256i behind) {
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(source, 0xff), 0xff);
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(256), alpha);
    return _mm256_add_epi16(source, _mm256_srli_epi16(_mm256_mullo_epi16(behind, rest), 8));
}

/// The pairs of texels side by side from `at` on, for eight pixels, each fetched as one and mixed
/// in its pixel's `shares` (from `pairShares` of pixels 0 and 4, 1 and 5, 2 and 6, 3 and 7), laid
/// out as `WideLow` and `WideHigh` leave them.
WIDE EightShares WidePairs(const long long* base, __m256i at, const __m256i (&shares)[4]) {
    // Pixels 0, 1, 4, 5 first and 2, 3, 6, 7 after, as the halves of the registers hold them.
    const __m256i inHalves =
        _mm256_permutevar8x32_epi32(at, _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7));
    const __m256i low = _mm256_i32gather_epi64(base, _mm256_castsi256_si128(inHalves), 4);
    const __m256i high = _mm256_i32gather_epi64(base, _mm256_extracti128_si256(inHalves, 1), 4);
    // Blue, green, red and alpha of a pair's first texel, each beside the second's, in sixteen
    // bits: of the first pair in each half, and of the second.
    const __m256i spreadFirst =
        _mm256_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1, 0, -1, 4, -1, 1,
                         -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    const __m256i spreadSecond =
        _mm256_setr_epi8(8, -1, 12, -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1, 8, -1, 12,
                         -1, 9, -1, 13, -1, 10, -1, 14, -1, 11, -1, 15, -1);
    return {
        _mm256_srli_epi16(_mm256_packus_epi32(
                              _mm256_madd_epi16(_mm256_shuffle_epi8(low, spreadFirst), shares[0]),
                              _mm256_madd_epi16(_mm256_shuffle_epi8(low, spreadSecond), shares[1])),
                          8),
        _mm256_srli_epi16(
            _mm256_packus_epi32(
                _mm256_madd_epi16(_mm256_shuffle_epi8(high, spreadFirst), shares[2]),
                _mm256_madd_epi16(_mm256_shuffle_epi8(high, spreadSecond), shares[3])),
            8)};
}

/// Tints eight pixels, laid out as `WideLow` and `WideHigh` leave them, unless they are plain, and
/// lays them over `*row`: clear ones leave their pixels, and eight opaque ones are simply written.
WIDE void LayEight(__m256i first, __m256i second, bool isPlain, __m256i tint, uint32_t* row) {
    if (!isPlain) {
        first = _mm256_srli_epi16(_mm256_mullo_epi16(first, tint), 8);
        second = _mm256_srli_epi16(_mm256_mullo_epi16(second, tint), 8);
    }
    auto* target = reinterpret_cast<__m256i*>(row);
    const __m256i pixels = _mm256_packus_epi16(first, second);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(pixels, opaque), opaque)) == -1) {
        _mm256_storeu_si256(target, pixels);
        return;
    }
    const __m256i behind = _mm256_loadu_si256(target);
    const __m256i laid =
        _mm256_packus_epi16(WideOver(first, WideLow(behind)), WideOver(second, WideHigh(behind)));
    const __m256i clear = _mm256_cmpeq_epi32(pixels, _mm256_setzero_si256());
    _mm256_storeu_si256(
        target, _mm256_or_si256(_mm256_and_si256(clear, behind), _mm256_andnot_si256(clear, laid)));
}

/// Eight pixels side by side.
WIDE __m256i WideLoad(const uint32_t* pixels) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
}

/// Of sixteen texels side by side, `low` the first eight and `high` the rest, those at `at`.
WIDE __m256i Picked(__m256i low, __m256i high, __m256i at) {
    return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, at),
                              _mm256_permutevar8x32_epi32(high, at),
                              _mm256_cmpgt_epi32(at, _mm256_set1_epi32(7)));
}

/// Of the sixteen texels side by side from `texel` on, or the eight when `isNarrow`, those at
/// `left` and at `right`.
WIDE void PickPairs(const uint32_t* texel, bool isNarrow, __m256i left, __m256i right,
                    __m256i& picked, __m256i& next) {
    const __m256i low = WideLoad(texel);
    if (isNarrow) {
        picked = _mm256_permutevar8x32_epi32(low, left);
        next = _mm256_permutevar8x32_epi32(low, right);
        return;
    }
    const __m256i high = WideLoad(texel + 8);
    picked = Picked(low, high, left);
    next = Picked(low, high, right);
}

/// The steps of `FillEvenSpanWide` for eight pixels that read from no more than two rows of
/// texels and their next, within sixteen texels side by side, as a picture turned a little does:
/// the texels are loaded together and each pixel's picked out of them. Returns whether they did.
WIDE bool FillNearlyLevel(const Bitmap& texels, bool isPlain, int u, int uStep, int v, int vStep,
                          __m256i tint, uint32_t* row) {
    const int uMost = (texels.width - 1) << 16;
    const int vMost = (texels.height - 1) << 16;
    // Coordinates change evenly, so those of the first pixel and the last bound the others'.
    const int columns[] = {std::clamp(u, 0, uMost) >> 16,
                           std::clamp(u + uStep * 7, 0, uMost) >> 16};
    const int rows[] = {std::clamp(v, 0, vMost) >> 16, std::clamp(v + vStep * 7, 0, vMost) >> 16};
    const int first = std::min(columns[0], columns[1]);
    const int top = std::min(rows[0], rows[1]);
    if (std::max(columns[0], columns[1]) - first >= 15 || first + 16 > texels.width ||
        std::max(rows[0], rows[1]) - top > 1 || top + 2 >= texels.height) {
        return false;
    }
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i bytes = _mm256_set1_epi32(255);
    const __m256i cu = _mm256_min_epi32(
        _mm256_max_epi32(_mm256_add_epi32(_mm256_set1_epi32(u),
                                          _mm256_mullo_epi32(steps, _mm256_set1_epi32(uStep))),
                         zero),
        _mm256_set1_epi32(uMost));
    const __m256i cv = _mm256_min_epi32(
        _mm256_max_epi32(_mm256_add_epi32(_mm256_set1_epi32(v),
                                          _mm256_mullo_epi32(steps, _mm256_set1_epi32(vStep))),
                         zero),
        _mm256_set1_epi32(vMost));
    const __m256i across = _mm256_and_si256(_mm256_srli_epi32(cu, 8), bytes);
    const __m256i down = _mm256_and_si256(_mm256_srli_epi32(cv, 8), bytes);
    const __m256i left = _mm256_sub_epi32(_mm256_srli_epi32(cu, 16), _mm256_set1_epi32(first));
    // One texel on where the share across is not zero, one row down where the share down is.
    const __m256i right =
        _mm256_add_epi32(left, _mm256_andnot_si256(_mm256_cmpeq_epi32(across, zero), one));
    const __m256i upperRow = _mm256_sub_epi32(_mm256_srli_epi32(cv, 16), _mm256_set1_epi32(top));
    const __m256i lowerRow =
        _mm256_add_epi32(upperRow, _mm256_andnot_si256(_mm256_cmpeq_epi32(down, zero), one));
    const bool isNarrow = std::max(columns[0], columns[1]) - first < 7;
    __m256i picked[3], next[3];
    for (int r = 0; r < 3; ++r) {
        PickPairs(texels.Row(top + r) + first, isNarrow, left, right, picked[r], next[r]);
    }
    const __m256i isUpperSecond = _mm256_cmpeq_epi32(upperRow, one);
    const __m256i isLowerSecond = _mm256_cmpeq_epi32(lowerRow, one);
    const __m256i isLowerThird = _mm256_cmpeq_epi32(lowerRow, _mm256_set1_epi32(2));
    const __m256i ul = _mm256_blendv_epi8(picked[0], picked[1], isUpperSecond);
    const __m256i ur = _mm256_blendv_epi8(next[0], next[1], isUpperSecond);
    const __m256i ll = _mm256_blendv_epi8(_mm256_blendv_epi8(picked[0], picked[1], isLowerSecond),
                                          picked[2], isLowerThird);
    const __m256i lr = _mm256_blendv_epi8(_mm256_blendv_epi8(next[0], next[1], isLowerSecond),
                                          next[2], isLowerThird);
    const auto [acrossLow, acrossHigh] = WideShares(across);
    const auto [downLow, downHigh] = WideShares(down);
    LayEight(WideMix(WideMix(WideLow(ul), WideLow(ur), acrossLow),
                     WideMix(WideLow(ll), WideLow(lr), acrossLow), downLow),
             WideMix(WideMix(WideHigh(ul), WideHigh(ur), acrossHigh),
                     WideMix(WideHigh(ll), WideHigh(lr), acrossHigh), downHigh),
             isPlain, tint, row);
    return true;
}

#undef WIDE

/// The same steps as `FillEvenSpan`'s, eight pixels at a time, with the texels fetched together.
/// Each half of a register holds four pixels as in `FillEvenSpan`: 0, 1, 4, 5 in the low one and
/// 2, 3, 6, 7 in the high one.
/// `isClear(u, v)` tells whether eight pixels from there read only clear texels.
template <class IsClear>
__attribute__((target("avx2"))) int FillEvenSpanWide(const Bitmap& texels, bool isPlain, int u,
                                                     int uStep, int v, int vStep, __m128i tint,
                                                     int from, int to, uint32_t* row,
                                                     const IsClear& isClear) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i uSteps = _mm256_mullo_epi32(steps, _mm256_set1_epi32(uStep));
    const __m256i vSteps = _mm256_mullo_epi32(steps, _mm256_set1_epi32(vStep));
    const __m256i uMost = _mm256_set1_epi32((texels.width - 1) << 16);
    const __m256i vMost = _mm256_set1_epi32((texels.height - 1) << 16);
    // A pixel on the last texel of a row reads the pair that ends there, all of its second.
    const __m256i lastPair = _mm256_set1_epi32(texels.width - 2);
    const __m256i whole = _mm256_set1_epi32(256);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i bytes = _mm256_set1_epi32(255);
    const __m256i width = _mm256_set1_epi32(texels.width);
    const __m256i wideTint = _mm256_broadcastsi128_si256(tint);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000));
    // Pixels 0, 1, 4, 5 first and 2, 3, 6, 7 after, as the halves of the registers hold them.
    const __m256i sharesOf[4] = {
        _mm256_setr_epi32(0, 0, 0, 0, 4, 4, 4, 4), _mm256_setr_epi32(1, 1, 1, 1, 5, 5, 5, 5),
        _mm256_setr_epi32(2, 2, 2, 2, 6, 6, 6, 6), _mm256_setr_epi32(3, 3, 3, 3, 7, 7, 7, 7)};
    const auto* base = reinterpret_cast<const long long*>(texels.pixels.data());
    int x = from;
    for (; x + 8 <= to; x += 8) {
        const int done = x - from;
        if (isClear(u + uStep * done, v + vStep * done)) continue;
        if (FillNearlyLevel(texels, isPlain, u + uStep * done, uStep, v + vStep * done, vStep,
                            wideTint, row + x)) {
            continue;
        }
        const __m256i us = _mm256_add_epi32(_mm256_set1_epi32(u + uStep * done), uSteps);
        const __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(v + vStep * done), vSteps);
        const __m256i cu = _mm256_min_epi32(_mm256_max_epi32(us, zero), uMost);
        const __m256i cv = _mm256_min_epi32(_mm256_max_epi32(vs, zero), vMost);
        const __m256i column = _mm256_srli_epi32(cu, 16);
        const __m256i isLast = _mm256_cmpgt_epi32(column, lastPair);
        // On the last texel the share across is zero: all of the pair's second is taken.
        const __m256i across = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(cu, 8), bytes),
                                               _mm256_and_si256(isLast, whole));
        const __m256i down = _mm256_and_si256(_mm256_srli_epi32(cv, 8), bytes);
        const __m256i upper = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(cv, 16), width),
                                               _mm256_min_epi32(column, lastPair));
        // One row down where the share down is not zero.
        const __m256i lower =
            _mm256_add_epi32(upper, _mm256_andnot_si256(_mm256_cmpeq_epi32(down, zero), width));
        // Each pixel's two texels side by side, fetched as one, and mixed in one step.
        const __m256i pairShares =
            _mm256_or_si256(_mm256_sub_epi32(whole, across), _mm256_slli_epi32(across, 16));
        const __m256i shares[4] = {_mm256_permutevar8x32_epi32(pairShares, sharesOf[0]),
                                   _mm256_permutevar8x32_epi32(pairShares, sharesOf[1]),
                                   _mm256_permutevar8x32_epi32(pairShares, sharesOf[2]),
                                   _mm256_permutevar8x32_epi32(pairShares, sharesOf[3])};
        const auto [upperFirst, upperSecond] = WidePairs(base, upper, shares);
        const auto [lowerFirst, lowerSecond] = WidePairs(base, lower, shares);
        const auto [downLow, downHigh] = WideShares(down);
        __m256i first = WideMix(upperFirst, lowerFirst, downLow);
        __m256i second = WideMix(upperSecond, lowerSecond, downHigh);
        if (!isPlain) {
            first = _mm256_srli_epi16(_mm256_mullo_epi16(first, wideTint), 8);
            second = _mm256_srli_epi16(_mm256_mullo_epi16(second, wideTint), 8);
        }
        auto* target = reinterpret_cast<__m256i*>(row + x);
        const __m256i pixels = _mm256_packus_epi16(first, second);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(pixels, opaque), opaque)) ==
            -1) {
            _mm256_storeu_si256(target, pixels);
            continue;
        }
        const __m256i behind = _mm256_loadu_si256(target);
        const __m256i laid = _mm256_packus_epi16(WideOver(first, WideLow(behind)),
                                                 WideOver(second, WideHigh(behind)));
        const __m256i clear = _mm256_cmpeq_epi32(pixels, zero);
        _mm256_storeu_si256(target, _mm256_or_si256(_mm256_and_si256(clear, behind),
                                                    _mm256_andnot_si256(clear, laid)));
    }
    return x;
}

/// The steps of `FillEvenSpanWide` for a span that reads along one row: the texels that eight
/// pixels read lie within sixteen side by side, so they are loaded together and each pixel's are
/// picked out of them, with nothing fetched from scattered places. Where they do not, or lie too
/// near the end of the row, they are fetched as `FillEvenSpanWide` fetches them.
template <class IsClear>
__attribute__((target("avx2"))) int FillLevelSpanWide(const Bitmap& texels, bool isPlain, int u,
                                                      int uStep, int v, __m128i tint, int from,
                                                      int to, uint32_t* row,
                                                      const IsClear& isClear) {
    const int most = (texels.width - 1) << 16;
    const __m256i uSteps =
        _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(uStep));
    const __m256i uMost = _mm256_set1_epi32(most);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i bytes = _mm256_set1_epi32(255);
    const __m256i wideTint = _mm256_broadcastsi128_si256(tint);
    const int cv = std::clamp(v, 0, (texels.height - 1) << 16);
    const int down = cv >> 8 & 255;
    const uint32_t* upper = texels.Row(cv >> 16);
    const uint32_t* lower = down ? upper + texels.width : upper;
    const __m256i downShares = _mm256_set1_epi16(static_cast<short>(down));
    int x = from;
    for (; x + 8 <= to; x += 8) {
        const int at = u + uStep * (x - from);
        if (isClear(at)) continue;
        // The texels read lie from the column of the first pixel or the last to the column after
        // that of the other.
        const int ends[] = {std::clamp(at, 0, most) >> 16,
                            std::clamp(at + uStep * 7, 0, most) >> 16};
        const int first = std::min(ends[0], ends[1]);
        if (std::max(ends[0], ends[1]) - first >= 15 || first + 16 > texels.width) {
            FillEvenSpanWide(texels, isPlain, at, uStep, v, 0, tint, x, x + 8, row,
                             [](int, int) { return false; });
            continue;
        }
        const __m256i cu = _mm256_min_epi32(
            _mm256_max_epi32(_mm256_add_epi32(_mm256_set1_epi32(at), uSteps), zero), uMost);
        const __m256i across = _mm256_and_si256(_mm256_srli_epi32(cu, 8), bytes);
        const __m256i left = _mm256_sub_epi32(_mm256_srli_epi32(cu, 16), _mm256_set1_epi32(first));
        // One texel on where the share across is not zero.
        const __m256i right =
            _mm256_add_epi32(left, _mm256_andnot_si256(_mm256_cmpeq_epi32(across, zero), one));
        // Drawn larger than they are, eight pixels read no more than eight texels side by side.
        const bool isNarrow = std::max(ends[0], ends[1]) - first < 7;
        __m256i ul, ur;
        PickPairs(upper + first, isNarrow, left, right, ul, ur);
        const auto [acrossLow, acrossHigh] = WideShares(across);
        __m256i firstHalf = WideMix(WideLow(ul), WideLow(ur), acrossLow);
        __m256i secondHalf = WideMix(WideHigh(ul), WideHigh(ur), acrossHigh);
        if (down) {
            __m256i ll, lr;
            PickPairs(lower + first, isNarrow, left, right, ll, lr);
            firstHalf =
                WideMix(firstHalf, WideMix(WideLow(ll), WideLow(lr), acrossLow), downShares);
            secondHalf =
                WideMix(secondHalf, WideMix(WideHigh(ll), WideHigh(lr), acrossHigh), downShares);
        }
        LayEight(firstHalf, secondHalf, isPlain, wideTint, row + x);
    }
    return x;
}

}  // namespace
#endif

namespace {

/// Whether a pixel's two texels side by side can be spread to sixteen bits a channel and weighed
/// in one step each.
bool HasPairedSteps() {
#if defined(__x86_64__)
    static const bool hasPairedSteps = __builtin_cpu_supports("ssse3");
    return hasPairedSteps;
#else
    return false;
#endif
}

/// Tints four pixels, laid out as `Low` and `High` leave them, unless they are plain, and lays
/// them over `*row`.
inline __attribute__((always_inline)) void LayFourTinted(__m128i low, __m128i high, bool isPlain,
                                                         __m128i tint, uint32_t* row) {
    if (!isPlain) {
        low = _mm_srli_epi16(_mm_mullo_epi16(low, tint), 8);
        high = _mm_srli_epi16(_mm_mullo_epi16(high, tint), 8);
    }
    LayFour(low, high, row);
}

/// Two texels side by side, `at[0]` and `at[1]`, mixed in the shares that `shares` holds for each
/// channel: the first's and the second's, in sixteen bits each, in each thirty-two.
__attribute__((target("ssse3"), always_inline)) inline __m128i MixedPair(const uint32_t* at,
                                                                         __m128i shares) {
    // Blue, green, red and alpha of the first, each beside the second's, in sixteen bits.
    const __m128i spread = _mm_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
    return _mm_srli_epi32(_mm_madd_epi16(_mm_shuffle_epi8(pair, spread), shares), 8);
}

/// Two pixels' pairs of texels mixed, the two pixels laid out as `Low` leaves them.
__attribute__((target("ssse3"), always_inline)) inline __m128i MixedPairs(const uint32_t* first,
                                                                          __m128i firstShares,
                                                                          const uint32_t* second,
                                                                          __m128i secondShares) {
    return _mm_packs_epi32(MixedPair(first, firstShares), MixedPair(second, secondShares));
}

/// The steps of `FillEvenSpan`, with the two texels side by side that each pixel mixes in each of
/// its rows brought in one load and mixed in one multiply-and-add. `isClear(u, v)` tells whether
/// eight pixels from there read only clear texels.
template <class IsClear>
__attribute__((target("ssse3"))) int FillEvenSpanPaired(const Bitmap& texels, bool isPlain, int u,
                                                        int uStep, int v, int vStep, __m128i tint,
                                                        int from, int to, uint32_t* row,
                                                        const IsClear& isClear) {
    const int uMost = (texels.width - 1) << 16;
    const int vMost = (texels.height - 1) << 16;
    const int lastPair = texels.width - 2;
    int x = from;
    for (; x + 4 <= to; x += 4) {
        if (x + 8 <= to && isClear(u, v)) {
            u += uStep * 8;
            v += vStep * 8;
            x += 4;
            continue;
        }
        std::array<const uint32_t*, 4> upper, lower;
        std::array<int, 4> down;
        __m128i shares[4];
        for (int k = 0; k < 4; ++k, u += uStep, v += vStep) {
            const int cu = std::clamp(u, 0, uMost);
            const int cv = std::clamp(v, 0, vMost);
            int across = cu >> 8 & 255;
            int at = cu >> 16;
            if (at > lastPair) {
                at = lastPair;
                across = 256;
            }
            shares[k] = _mm_set1_epi32(across << 16 | (256 - across));
            down[k] = cv >> 8 & 255;
            upper[k] = texels.Row(cv >> 16) + at;
            lower[k] = down[k] ? upper[k] + texels.width : upper[k];
        }
        const auto [downLow, downHigh] = SharesOfFour(Lanes(down[0], down[1], down[2], down[3]));
        __m128i low = MixTwo(MixedPairs(upper[0], shares[0], upper[1], shares[1]),
                             MixedPairs(lower[0], shares[0], lower[1], shares[1]), downLow);
        __m128i high = MixTwo(MixedPairs(upper[2], shares[2], upper[3], shares[3]),
                              MixedPairs(lower[2], shares[2], lower[3], shares[3]), downHigh);
        LayFourTinted(low, high, isPlain, tint, row + x);
    }
    return x;
}

}  // namespace

int Rasterizer::FillEvenSpan(const Triangle& triangle, int u, int uStep, int v, int vStep,
                             const std::array<int, 4>& rgba, int from, int to, uint32_t* row) {
    // Turned, but tinted alike all along: what each pixel reads is worked out one by one, and the
    // blending and tinting four at a time.
    const Bitmap& texels = *triangle.texels;
    const int uMost = (texels.width - 1) << 16;
    const int vMost = (texels.height - 1) << 16;
    const __m128i tint = triangle.isPlain ? _mm_setzero_si128() : EvenTint(rgba);
    int x = from;
#if defined(__x86_64__)
    if (HasWideSteps() && texels.width >= 2) {
        // Asked of every eight pixels, so worked out where they are.
        const auto isClear = [&](int atU, int atV) __attribute__((always_inline)) {
            return triangle.clearBlocks && IsClear(triangle, atU, uStep, atV, vStep, 7);
        };
        const auto isLevelClear = [&](int atU) __attribute__((always_inline)) {
            return triangle.clearBlocks && IsClear(triangle, atU, uStep, v, 0, 7);
        };
        x = vStep == 0 ? FillLevelSpanWide(texels, triangle.isPlain, u, uStep, v, tint, from, to,
                                           row, isLevelClear)
                       : FillEvenSpanWide(texels, triangle.isPlain, u, uStep, v, vStep, tint, from,
                                          to, row, isClear);
        u += uStep * (x - from);
        v += vStep * (x - from);
    } else if (HasPairedSteps() && isPaired && texels.width >= 2) {
        const auto isClear = [&](int atU, int atV) {
            return triangle.clearBlocks && IsClear(triangle, atU, uStep, atV, vStep, 7);
        };
        return FillEvenSpanPaired(texels, triangle.isPlain, u, uStep, v, vStep, tint, from, to, row,
                                  isClear);
    }
#endif
    for (; x + 4 <= to; x += 4) {
        std::array<int, 4> across, down;
        std::array<const uint32_t*, 4> upper, lower;
        std::array<int, 4> next;
        for (int k = 0; k < 4; ++k, u += uStep, v += vStep) {
            const int cu = std::clamp(u, 0, uMost);
            const int cv = std::clamp(v, 0, vMost);
            across[k] = cu >> 8 & 255;
            down[k] = cv >> 8 & 255;
            upper[k] = texels.Row(cv >> 16) + (cu >> 16);
            lower[k] = down[k] ? upper[k] + texels.width : upper[k];
            next[k] = across[k] != 0;
        }
        auto fetch = [&](const std::array<const uint32_t*, 4>& at, bool isNext) {
            auto texel = [&](int k) { return static_cast<int>(at[k][isNext ? next[k] : 0]); };
            return Lanes(texel(0), texel(1), texel(2), texel(3));
        };
        const auto [acrossLow, acrossHigh] =
            SharesOfFour(Lanes(across[0], across[1], across[2], across[3]));
        const auto [downLow, downHigh] = SharesOfFour(Lanes(down[0], down[1], down[2], down[3]));
        const __m128i ul = fetch(upper, false), ur = fetch(upper, true);
        const __m128i ll = fetch(lower, false), lr = fetch(lower, true);
        __m128i low = MixTwo(MixTwo(Low(ul), Low(ur), acrossLow),
                             MixTwo(Low(ll), Low(lr), acrossLow), downLow);
        __m128i high = MixTwo(MixTwo(High(ul), High(ur), acrossHigh),
                              MixTwo(High(ll), High(lr), acrossHigh), downHigh);
        if (!triangle.isPlain) {
            low = _mm_srli_epi16(_mm_mullo_epi16(low, tint), 8);
            high = _mm_srli_epi16(_mm_mullo_epi16(high, tint), 8);
        }
        LayFour(low, high, row + x);
    }
    return x;
}

int Rasterizer::FillEvenRowsSpan(const Triangle& triangle, int v, const std::array<int, 4>& rgba,
                                 int from, int to, uint32_t* row) {
    // What filtering gives each pixel: the two rows' colours, mixed as `FillLevelSpan` mixes them.
    const Bitmap& texels = *triangle.texels;
    const int cv = std::clamp(v, 0, (texels.height - 1) << 16);
    const int down = cv >> 8 & 255;
    const uint32_t* upper = texels.Row(cv >> 16) + triangle.firstColumn;
    const uint32_t* lower = down ? upper + texels.width : upper;
    if ((*upper | *lower) == 0) return to;
    __m128i low = Low(_mm_set1_epi32(static_cast<int>(*upper)));
    if (down) {
        low = MixTwo(low, Low(_mm_set1_epi32(static_cast<int>(*lower))),
                     _mm_set1_epi16(static_cast<short>(down)));
    }
    if (!triangle.isPlain) low = _mm_srli_epi16(_mm_mullo_epi16(low, EvenTint(rgba)), 8);
    int x = from;
    for (; x + 4 <= to; x += 4) LayFour(low, low, row + x);
    return x;
}

namespace {

/// The steps of `FillLevelSpan`, with the two texels that each pixel mixes brought in one load
/// and mixed in one multiply-and-add: no texel is fetched alone. `isClear(u)` tells whether eight
/// pixels from there read only clear texels.
template <class IsClear>
__attribute__((target("ssse3"))) int FillLevelSpanPaired(const Bitmap& texels, bool isPlain, int u,
                                                         int uStep, const uint32_t* upper,
                                                         const uint32_t* lower, int down,
                                                         __m128i tint, int from, int to,
                                                         uint32_t* row, const IsClear& isClear) {
    const int uMost = (texels.width - 1) << 16;
    // A pixel on the last texel of a row reads the pair that ends there, all of its second.
    const int lastPair = texels.width - 2;
    const __m128i downShares = _mm_set1_epi16(static_cast<short>(down));
    std::array<int, 4> at;
    __m128i shares[4];
    int x = from;
    for (; x + 4 <= to; x += 4) {
        if (x + 8 <= to && isClear(u)) {
            u += uStep * 8;
            x += 4;
            continue;
        }
        for (int k = 0; k < 4; ++k, u += uStep) {
            const int cu = std::clamp(u, 0, uMost);
            int across = cu >> 8 & 255;
            at[k] = cu >> 16;
            if (at[k] > lastPair) {
                at[k] = lastPair;
                across = 256;
            }
            shares[k] = _mm_set1_epi32(across << 16 | (256 - across));
        }
        // Two pixels to a register, as `Low` and `High` leave them.
        __m128i low = MixedPairs(upper + at[0], shares[0], upper + at[1], shares[1]);
        __m128i high = MixedPairs(upper + at[2], shares[2], upper + at[3], shares[3]);
        if (down) {
            low = MixTwo(low, MixedPairs(lower + at[0], shares[0], lower + at[1], shares[1]),
                         downShares);
            high = MixTwo(high, MixedPairs(lower + at[2], shares[2], lower + at[3], shares[3]),
                          downShares);
        }
        LayFourTinted(low, high, isPlain, tint, row + x);
    }
    return x;
}

}  // namespace

int Rasterizer::FillLevelSpan(const Triangle& triangle, int u, int uStep, int v,
                              const std::array<int, 4>& rgba, int from, int to, uint32_t* row) {
    // Every pixel of the span reads the same two rows of texels with the same share of each, and
    // is tinted alike, so only where along the rows each one reads is worked out pixel by pixel.
    const Bitmap& texels = *triangle.texels;
    const int uMost = (texels.width - 1) << 16;
    const int cv = std::clamp(v, 0, (texels.height - 1) << 16);
    const int down = cv >> 8 & 255;
    const uint32_t* upper = texels.Row(cv >> 16);
    const uint32_t* lower = down ? upper + texels.width : upper;
    const __m128i downShares = _mm_set1_epi16(static_cast<short>(down));
    const __m128i tint = triangle.isPlain ? _mm_setzero_si128() : EvenTint(rgba);
    if (HasPairedSteps() && isPaired && texels.width >= 2) {
        const auto isClear = [&](int atU) {
            return triangle.clearBlocks && IsClear(triangle, atU, uStep, v, 0, 7);
        };
        return FillLevelSpanPaired(texels, triangle.isPlain, u, uStep, upper, lower, down, tint,
                                   from, to, row, isClear);
    }
    int x = from;
    for (; x + 4 <= to; x += 4) {
        if (triangle.clearBlocks && x + 8 <= to && IsClear(triangle, u, uStep, v, 0, 7)) {
            u += uStep * 8;
            x += 4;
            continue;
        }
        std::array<int, 4> left, right, across;
        for (int k = 0; k < 4; ++k, u += uStep) {
            const int cu = std::clamp(u, 0, uMost);
            across[k] = cu >> 8 & 255;
            left[k] = cu >> 16;
            right[k] = left[k] + (across[k] != 0);
        }
        auto fetch = [&](const uint32_t* texelRow, const std::array<int, 4>& at) {
            return Lanes(static_cast<int>(texelRow[at[0]]), static_cast<int>(texelRow[at[1]]),
                         static_cast<int>(texelRow[at[2]]), static_cast<int>(texelRow[at[3]]));
        };
        const auto [acrossLow, acrossHigh] =
            SharesOfFour(Lanes(across[0], across[1], across[2], across[3]));
        const __m128i ul = fetch(upper, left), ur = fetch(upper, right);
        __m128i low = MixTwo(Low(ul), Low(ur), acrossLow);
        __m128i high = MixTwo(High(ul), High(ur), acrossHigh);
        if (down) {
            const __m128i ll = fetch(lower, left), lr = fetch(lower, right);
            low = MixTwo(low, MixTwo(Low(ll), Low(lr), acrossLow), downShares);
            high = MixTwo(high, MixTwo(High(ll), High(lr), acrossHigh), downShares);
        }
        if (!triangle.isPlain) {
            low = _mm_srli_epi16(_mm_mullo_epi16(low, tint), 8);
            high = _mm_srli_epi16(_mm_mullo_epi16(high, tint), 8);
        }
        LayFour(low, high, row + x);
    }
    return x;
}
#endif

}  // namespace corvane::engine
