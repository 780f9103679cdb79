/*
 * Remembers, block by block, whether a page's texels are clear, opaque or something between, so
 * that rectangles can be judged without reading every texel again. Of finds or makes a page's
 * record and has the asked area looked at; Count then turns the states into running sums of the
 * blocks not clear. A state only moves from Unknown to a finding, and an edited page gets a new
 * record instead. A yes from IsOpaque or IsClear is certain, a no is not.
 */
#include "engine/render/raster/TexelBlocks.h"

#include "engine/render/Texture.h"

namespace corvane::engine::raster {

// Sizes round up, so that a block cut short by the page's edge has a place too: with blocks of 8
// texels, a width of 20 makes 3 columns.
TexelBlocks::TexelBlocks(const Texture& texture, const Bitmap& texels)
    : texture(&texture),
      pixels(texels.pixels.data()),
      editCount(texture.EditCount()),
      destroyedCount(Texture::DestroyedCount()),
      columns((texels.width + (1 << kClearBlockShift) - 1) >> kClearBlockShift),
      rows((texels.height + (1 << kClearBlockShift) - 1) >> kClearBlockShift),
      states(static_cast<std::size_t>(columns) * rows, State::Unknown),
      bandsToCount((rows + kBandRows - 1) / kBandRows, 1) {}

TexelBlocks* TexelBlocks::Of(std::vector<std::unique_ptr<TexelBlocks>>& kept,
                             const Texture& texture, const Bitmap& texels, PixelRect area) {
    const unsigned destroyedCount = Texture::DestroyedCount();
    // Any texture destroyed since makes older records miss, because a new texture may come to lie
    // at the address of one that is gone. Records that miss stay in kept; none is removed here.
    auto found = std::ranges::find_if(kept, [&](const auto& blocks) {
        return blocks->texture == &texture && blocks->pixels == texels.pixels.data() &&
               blocks->editCount == texture.EditCount() && blocks->destroyedCount == destroyedCount;
    });
    if (found == kept.end()) {
        kept.push_back(std::unique_ptr<TexelBlocks>(new TexelBlocks(texture, texels)));
        found = kept.end() - 1;
    }
    TexelBlocks& blocks = **found;
    blocks.isUsed = true;
    // One earlier area has to hold this one whole. Two that only cover it together do not count,
    // but Learn then reads just the blocks still unknown.
    const auto isInside = [&](const PixelRect& looked) {
        return looked.x <= area.x && looked.y <= area.y &&
               looked.x + looked.width >= area.x + area.width &&
               looked.y + looked.height >= area.y + area.height;
    };
    if (std::ranges::none_of(blocks.looked, isInside)) blocks.Learn(texels, area);
    return &blocks;
}

void TexelBlocks::Learn(const Bitmap& texels, PixelRect area) {
    constexpr int kSide = 1 << kClearBlockShift;
    constexpr std::size_t kMostAreasKept = 32;
    if (looked.size() == kMostAreasKept) looked.erase(looked.begin());
    looked.push_back(area);
    // Only the texels of `area` are sure to be right: the blocks wholly inside it are looked at.
    bool isNew = false;
    // Rounded up to the first whole block: with blocks of 8 texels, an area from row 10 starts at
    // block row 2, which is texel row 16.
    const int firstRow = (area.y + kSide - 1) / kSide;
    const int firstColumn = (area.x + kSide - 1) / kSide;
    for (int row = firstRow; row < rows; ++row) {
        const int top = row * kSide;
        const int bottom = std::min(top + kSide, texels.height);
        if (bottom > area.y + area.height) break;
        for (int column = firstColumn; column < columns; ++column) {
            const int left = column * kSide;
            const int right = std::min(left + kSide, texels.width);
            if (right > area.x + area.width) break;
            State& state = states[static_cast<std::size_t>(row) * columns + column];
            if (state != State::Unknown) continue;
            // Clear needs every bit of every texel to be zero. Opaque needs alpha 255 in all of
            // them, so a single texel of alpha 128 makes the block Drawn.
            uint32_t any = 0, all = ~0u;
            for (int y = top; y < bottom; ++y) {
                const uint32_t* line = texels.Row(y);
                for (int x = left; x < right; ++x) {
                    any |= line[x];
                    all &= line[x];
                }
            }
            state = any == 0 ? State::Clear : all >> 24 == 255 ? State::Opaque : State::Drawn;
            isNew = true;
            // Only a block found clear changes the counts, of its own band.
            if (state == State::Clear) bandsToCount[row / kBandRows] = 1;
        }
    }
    // Counted once all that a frame draws has been looked at.
    if (isNew) isCounted = false;
}

// Each band has its own table of sums, led by a line and a column of zeros, so that a block found
// clear costs a recount of its band and not of the page.
void TexelBlocks::Count() {
    const auto stride = static_cast<std::size_t>(columns) + 1;
    const int bands = static_cast<int>(bandsToCount.size());
    if (sums.empty()) {
        sums.assign(static_cast<std::size_t>(bands) * (kBandRows + 1) * stride, 0);
        std::ranges::fill(bandsToCount, 1);
    }
    for (int band = 0; band < bands; ++band) {
        if (!std::exchange(bandsToCount[band], 0)) continue;
        const std::size_t start = static_cast<std::size_t>(band) * (kBandRows + 1) * stride;
        const int lastRow = std::min(rows, (band + 1) * kBandRows);
        for (int row = band * kBandRows; row < lastRow; ++row) {
            uint32_t sum = 0;
            const std::size_t line =
                start + static_cast<std::size_t>(row - band * kBandRows + 1) * stride;
            for (int column = 0; column < columns; ++column) {
                sum += states[static_cast<std::size_t>(row) * columns + column] != State::Clear;
                // The row's sum so far plus the entry above: two rows of two blocks not clear give
                // 1, 2 and then 2, 4. Unknown blocks count as not clear.
                sums[line + column + 1] = sums[line + column + 1 - stride] + sum;
            }
        }
    }
    isCounted = true;
}

// Row lower is not included. With bands of 4 rows, 3 to 9 is counted as 3 to 4, 4 to 8 and 8 to 9.
uint32_t TexelBlocks::CountAcrossBands(int upper, int lower, int first, int last) const {
    uint32_t count = 0;
    for (int band = upper / kBandRows; band * kBandRows < lower; ++band) {
        count += CountInBand(band, std::max(upper, band * kBandRows),
                             std::min(lower, (band + 1) * kBandRows), first, last);
    }
    return count;
}

// The right and bottom texels are included. Whole blocks are judged, so one still unknown, or with
// a see-through texel outside the rectangle, gives false.
bool TexelBlocks::IsOpaque(int left, int top, int right, int bottom) const {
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

bool TexelBlocks::IsClear(const Bitmap& texels, PixelRect area) const {
    const int right = area.x + area.width - 1;
    const int bottom = area.y + area.height - 1;
    if (CountNotClear(area.x, area.y, right, bottom) == 0) return true;
    // The blocks that its edges cut, which only a part of what was read may hold, are known only
    // where a larger area was read.
    for (int row = area.y >> kClearBlockShift; row <= bottom >> kClearBlockShift; ++row) {
        for (int column = area.x >> kClearBlockShift; column <= right >> kClearBlockShift;
             ++column) {
            const std::size_t index = static_cast<std::size_t>(row) * columns + column;
            const State state = states[index];
            if (state == State::Clear) continue;
            // A block known to hold something fails the area, even if what it holds lies outside
            // it.
            if (state != State::Unknown) return false;
            const int left = std::max(column << kClearBlockShift, area.x);
            const int last = std::min(((column + 1) << kClearBlockShift) - 1, right);
            const int highest = std::max(row << kClearBlockShift, area.y);
            const int lowest = std::min(((row + 1) << kClearBlockShift) - 1, bottom);
            // A block's texels share one 64-bit word, so kClearBlockShift can be at most 3.
            constexpr int kMask = (1 << kClearBlockShift) - 1;
            auto bit = [](int x, int y) {
                return uint64_t{1} << ((y & kMask) << kClearBlockShift | (x & kMask));
            };
            // The texels asked of the block, a bit each.
            const uint64_t line = (bit(last, 0) << 1) - bit(left, 0);
            // For columns 2 to 5 of a block, line is 64 - 4 = 60, which is bits 2 to 5; it is
            // repeated for each row asked.
            uint64_t wanted = 0;
            for (int y = highest; y <= lowest; ++y) {
                wanted |= line << ((y & kMask) << kClearBlockShift);
            }
            // Kept between calls: one asked texel known to be drawn settles the answer, and texels
            // are read only when some asked are not yet known clear.
            Partly& seen = partly[index];
            if ((seen.drawn & wanted) != 0) return false;
            if ((seen.clear & wanted) == wanted) continue;
            for (int y = highest; y <= lowest; ++y) {
                const uint32_t* texel = texels.Row(y);
                for (int x = left; x <= last; ++x) {
                    if (texel[x] != 0) {
                        seen.drawn |= bit(x, y);
                        return false;
                    }
                    seen.clear |= bit(x, y);
                }
            }
        }
    }
    return true;
}

}  // namespace corvane::engine::raster
