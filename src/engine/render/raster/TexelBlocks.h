#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/raster/Triangle.h"

namespace corvane::engine {
class Texture;
}

namespace corvane::engine::raster {

/// The side, in texels, of the blocks of which a large triangle's picture is known to be clear.
constexpr int kClearBlockShift = 3;

/// Which blocks of a picture's texels are all clear, and which all opaque, counted so that
/// whether an area is either takes four reads: what a large triangle draws from clear texels
/// only is not worked out, and what lies beneath opaque ones is not drawn. Learnt as a frame's
/// triangles are readied, counted before the threads fill with it, and kept while the picture
/// is drawn.
class TexelBlocks {
public:
    enum class State : uint8_t { Unknown, Clear, Opaque, Drawn };

    /// The blocks of the picture that `texels` holds for `texture`, found among `kept` or made
    /// there, with those wholly inside `area`, whose texels are right, looked at.
    static TexelBlocks* Of(std::vector<std::unique_ptr<TexelBlocks>>& kept, const Texture& texture,
                           const Bitmap& texels, PixelRect area);

    /// Of the blocks that hold the texels from (left, top) to (right, bottom), those included,
    /// how many are not known to be clear.
    inline __attribute__((always_inline)) uint32_t CountNotClear(int left, int top, int right,
                                                                 int bottom) const {
        const int first = left >> kClearBlockShift;
        const int last = (right >> kClearBlockShift) + 1;
        const int upperRow = top >> kClearBlockShift;
        const int lowerRow = (bottom >> kClearBlockShift) + 1;
        const int band = upperRow / kBandRows;
        if (lowerRow <= (band + 1) * kBandRows) [[likely]] {
            return CountInBand(band, upperRow, lowerRow, first, last);
        }
        return CountAcrossBands(upperRow, lowerRow, first, last);
    }
    /// Whether those blocks are all known to be opaque.
    bool IsOpaque(int left, int top, int right, int bottom) const;
    /// Whether the texels of `area`, which lies within texels that are right, are all clear:
    /// the blocks not looked at yet are looked at there, texel by texel, and what is found of
    /// their texels kept. Asked on the frame's own thread only.
    bool IsClear(const Bitmap& texels, PixelRect area) const;
    /// Brings the counts up to the states, once they are wanted and have changed.
    void Count();
    /// Whether a large triangle has asked for the counts.
    bool IsCountWanted() const { return !sums.empty(); }
    bool IsCounted() const { return isCounted; }

    /// Whether a triangle of this frame reads them; those that none reads are given up.
    bool isUsed = false;

private:
    TexelBlocks(const Texture& texture, const Bitmap& texels);
    /// Looks at the blocks wholly inside `area`, whose texels are right.
    void Learn(const Bitmap& texels, PixelRect area);

    const Texture* texture;
    const uint32_t* pixels;
    unsigned editCount, destroyedCount;
    int columns, rows;
    std::vector<State> states;
    /// The rows of blocks counted together: a block found clear has only its band's counts made
    /// again, not the whole page's, as a large page learns a few blocks a frame while something
    /// turns over it.
    static constexpr int kBandRows = 32;

    /// Of the blocks from row `upper` up to `lower`, all in `band`, and from column `first` up to
    /// `last`, how many are not known to be clear.
    inline __attribute__((always_inline)) uint32_t CountInBand(int band, int upper, int lower,
                                                               int first, int last) const {
        const auto stride = static_cast<std::size_t>(columns) + 1;
        const std::size_t start = static_cast<std::size_t>(band) * (kBandRows + 1) * stride;
        const std::size_t above =
            start + static_cast<std::size_t>(upper - band * kBandRows) * stride;
        const std::size_t below =
            start + static_cast<std::size_t>(lower - band * kBandRows) * stride;
        return sums[below + last] - sums[above + last] - sums[below + first] + sums[above + first];
    }

    /// The same, of rows that lie in more than one band.
    uint32_t CountAcrossBands(int upper, int lower, int first, int last) const;

    /// For each band of rows, of its blocks not known to be clear, above within the band and
    /// left; made once a large triangle reads them.
    std::vector<uint32_t> sums;
    /// The bands in which a block has been found clear since they were last counted.
    std::vector<uint8_t> bandsToCount;
    std::vector<PixelRect> looked;  ///< the last areas whose blocks were looked at
    /// Of a block that stays unknown, as one that the edge of a picture on a page cuts, the
    /// texels that `IsClear` found clear and those it found not, a bit each, row by row: what
    /// turns there asks of the same texels frame after frame, from far memory.
    static_assert(kClearBlockShift == 3, "a block's texels are a bit each of 64");
    struct Partly {
        uint64_t clear = 0, drawn = 0;
    };
    mutable std::unordered_map<std::size_t, Partly> partly;
    /// Whether `sums` holds what `states` say: not before they are first counted, when every
    /// block is still unknown.
    bool isCounted = false;
};

/// The columns and rows of texels, those included, from which the pixels from u, v to
/// u + steps * uStep, v + steps * vStep read their first texels: coordinates change evenly along a
/// span, so those of its ends bound the others'. Filtering reads one column and one row on.
struct TexelsRead {
    int left, top, right, bottom;

    static inline __attribute__((always_inline)) TexelsRead Of(const Bitmap& texels, int u,
                                                               int uStep, int v, int vStep,
                                                               int steps) {
        const int uMost = (texels.width - 1) << 16;
        const int vMost = (texels.height - 1) << 16;
        const int uFirst = std::clamp(u, 0, uMost) >> 16;
        const int uLast = std::clamp(u + uStep * steps, 0, uMost) >> 16;
        const int vFirst = std::clamp(v, 0, vMost) >> 16;
        const int vLast = std::clamp(v + vStep * steps, 0, vMost) >> 16;
        // Two by two, not as a list: this runs for every eight pixels.
        return {std::min(uFirst, uLast), std::min(vFirst, vLast), std::max(uFirst, uLast),
                std::max(vFirst, vLast)};
    }
};

/// Whether the texels that `read` bounds, and those that filtering reads beside them, are all
/// clear in `blocks`, so that drawing the pixels that read them would change nothing.
inline __attribute__((always_inline)) bool ReadsOnlyClear(const TexelBlocks& blocks,
                                                          const Bitmap& texels,
                                                          const TexelsRead& read) {
    return blocks.CountNotClear(read.left, read.top, std::min(read.right + 1, texels.width - 1),
                                std::min(read.bottom + 1, texels.height - 1)) == 0;
}

/// Whether the texels that pixels from u, v to u + steps * uStep, v + steps * vStep of the
/// triangle read, in texels with sixteen bits of fraction, are all clear, so that drawing them
/// would change nothing. The triangle must have its clear blocks.
inline __attribute__((always_inline)) bool ReadsOnlyClear(const Triangle& triangle, int u,
                                                          int uStep, int v, int vStep, int steps) {
    const Bitmap& texels = *triangle.texels;
    return ReadsOnlyClear(*triangle.clearBlocks, texels,
                          TexelsRead::Of(texels, u, uStep, v, vStep, steps));
}

}  // namespace corvane::engine::raster
