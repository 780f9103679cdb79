#include "engine/render/raster/TexelBlocks.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace corvane::engine::raster {
namespace {

constexpr int kBlock = 1 << kClearBlockShift;

/// A picture of 12 by 70 blocks, taller than a band of counts, clear but for the blocks where
/// (column * 7 + row * 3) % 4 is 0.
Bitmap Checkered() {
    Bitmap texels(12 * kBlock, 70 * kBlock);
    for (int y = 0; y < texels.height; ++y) {
        for (int x = 0; x < texels.width; ++x) {
            const int column = x / kBlock, row = y / kBlock;
            texels.Row(y)[x] = (column * 7 + row * 3) % 4 == 0 ? 0xff804020u : 0u;
        }
    }
    return texels;
}

/// Of the blocks from (left, top) to (right, bottom), those not known to be clear once the areas
/// looked at so far are: a block is known when some area held it whole.
uint32_t Expected(const std::vector<PixelRect>& looked, int left, int top, int right, int bottom) {
    uint32_t count = 0;
    for (int row = top / kBlock; row <= bottom / kBlock; ++row) {
        for (int column = left / kBlock; column <= right / kBlock; ++column) {
            const bool isClear = (column * 7 + row * 3) % 4 != 0;
            const bool isKnown = std::ranges::any_of(looked, [&](const PixelRect& area) {
                return area.x <= column * kBlock && area.y <= row * kBlock &&
                       area.x + area.width >= (column + 1) * kBlock &&
                       area.y + area.height >= (row + 1) * kBlock;
            });
            count += !(isClear && isKnown);
        }
    }
    return count;
}

// A page learns a few blocks at a time, further up and left than those counted before, as the
// area that something turning over it reads moves: each count must hold all that was learnt.
TEST(TexelBlocks, CountsWhatEachNewAreaShowsClearWhereverItLies) {
    Texture texture(Checkered());
    const Bitmap& texels = texture.Pixels();
    std::vector<std::unique_ptr<TexelBlocks>> kept;
    const std::vector<PixelRect> areas = {
        {8 * kBlock, 60 * kBlock, 4 * kBlock, 10 * kBlock},     // bottom right first
        {3 * kBlock + 3, 28 * kBlock, 5 * kBlock, 9 * kBlock},  // across two bands
        {0, 7 * kBlock, 2 * kBlock, 3 * kBlock},
        {5 * kBlock, 0, 7 * kBlock, 40 * kBlock},
        {0, 0, 3 * kBlock, 2 * kBlock},  // top left last
    };
    std::vector<PixelRect> looked;
    for (const PixelRect& area : areas) {
        TexelBlocks* blocks = TexelBlocks::Of(kept, texture, texels, area);
        looked.push_back(area);
        blocks->Count();
        for (int top = 0; top < texels.height; top += 5) {
            for (int left = 0; left < texels.width; left += 7) {
                const int right = std::min(left + 19, texels.width - 1);
                const int bottom = std::min(top + 23 + top % 300, texels.height - 1);
                EXPECT_EQ(blocks->CountNotClear(left, top, right, bottom),
                          Expected(looked, left, top, right, bottom))
                    << "after " << looked.size() << " areas, from " << left << "," << top;
            }
        }
    }
    EXPECT_EQ(kept.size(), 1u);
}

// Blocks that no area read holds whole stay unknown, and are looked at texel by texel; what was
// found of them answers later asks of the same texels, and of some of them, as what turns over a
// picture's edge asks frame after frame.
TEST(TexelBlocks, TellsWhetherTexelsOfBlocksNotLookedAtAreClearAskAfterAsk) {
    Bitmap scattered(4 * kBlock, 4 * kBlock);
    for (int y = 0; y < scattered.height; ++y) {
        for (int x = 0; x < scattered.width; ++x) {
            scattered.Row(y)[x] = (x * 7 + y * 13) % 29 == 0 ? 0x40102030u : 0u;
        }
    }
    Texture texture(scattered);
    const Bitmap& texels = texture.Pixels();
    std::vector<std::unique_ptr<TexelBlocks>> kept;
    TexelBlocks* blocks = TexelBlocks::Of(kept, texture, texels, {0, 0, 1, 1});
    blocks->Count();
    auto isClear = [&](PixelRect area) {
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                if (texels.Row(y)[x] != 0) return false;
            }
        }
        return true;
    };
    int clear = 0, notClear = 0;
    // Small areas first, then larger ones over what they found, then all of them again.
    for (int pass = 0; pass < 3; ++pass) {
        for (int size = 1; size <= 11; size += pass == 0 ? 10 : 3) {
            for (int top = 0; top + size <= texels.height; top += 3) {
                for (int left = 0; left + size <= texels.width; left += 2) {
                    const PixelRect area{left, top, size, size + top % 3};
                    if (area.y + area.height > texels.height) continue;
                    const bool expected = isClear(area);
                    EXPECT_EQ(blocks->IsClear(texels, area), expected)
                        << "pass " << pass << ", " << left << "," << top << " size " << size;
                    (expected ? clear : notClear) += 1;
                }
            }
        }
    }
    EXPECT_GT(clear, 100);
    EXPECT_GT(notClear, 100);
}

}  // namespace
}  // namespace corvane::engine::raster
