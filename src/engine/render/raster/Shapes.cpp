#include "engine/render/raster/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/render/raster/Signature.h"
#include "engine/support/FrameCosts.h"

namespace corvane::engine::raster {

namespace {

/// A triangle is looked at for texels all of one colour if it reads no more than these, drawn
/// larger than they are: a patch or the middle of a frame, stretched.
constexpr int kMostTexelsOfAPatch = 1024;
constexpr float kMostTexelsPerPixelOfAPatch = 0.5f;
/// A triangle is large enough to have its clear blocks counted when it covers as many pixels.
constexpr float kLeastAreaForClearBlocks = 128 * 128;
/// An opaque one is looked at for the tiles that it hides, alone or with the one before it, when
/// it covers half a tile.
constexpr float kLeastAreaToHide = 32.f * 32.f / 2;

}  // namespace

void Shapes::Ready(const DrawList& list, bool isHiding) {
    isHidingNow = isHiding;
    reads.clear();
    triangles.clear();
    triangleShapes.clear();
    bounds.clear();
    for (const auto& blocks : texelBlocks) blocks->isUsed = false;
    // Each page learns every size it is drawn at before it is read: a page drawn both small and
    // at full size is read once, and the pages that need reading are read side by side.
    // A list's shapes are brought up to its corners as its pages learn their sizes.
    // What an opaque middle hides is read as if it were drawn, so that the pages hold what they
    // would have held.
    PrepareAll(list, kDrawn, Use::Want);
    if (list.Hidden()) PrepareAll(*list.Hidden(), kHidden, Use::Want);
    {
        const CostScope cost("reading the pictures");
        Texture::ReadWantedBands();
    }
    PrepareAll(list, kDrawn, Use::Fill);
    if (list.Hidden()) PrepareAll(*list.Hidden(), kHidden, Use::Make);
    if (std::erase_if(texelBlocks, [](const auto& blocks) { return !blocks->isUsed; }) > 0) {
        ++blocksKept;
    }
    // Only what a large triangle reads is counted, and before the threads count with it.
    for (const auto& blocks : texelBlocks) {
        if (!blocks->IsCounted() && blocks->IsCountWanted()) blocks->Count();
    }
}

void Shapes::AskAgain() const {
    // In the order in which the frame drawn asked, each size wanted before any is read: asked for
    // a size that it was not told of, a page would read itself whole to make it.
    for (const Read& read : reads) read.texture->Want(read.level, read.reach);
    Texture::ReadWantedBands();
    for (const Read& read : reads) read.texture->Pixels(read.level, read.reach);
}

void Shapes::PrepareAll(const DrawList& list, ShapeList which, Use use) {
    std::vector<Shape>& listed = shapes[which];
    if (use == Use::Want) listed.resize(list.Indices().size() / 3);
    Shape* shape = listed.data();
    for (const DrawList::Batch& batch : list.Batches()) {
        const auto indices = list.Indices().subspan(batch.firstIndex, batch.indexCount);
        auto corner = [&](int i) { return &list.Vertices()[indices[i]]; };
        Asked asked;
        for (int i = 0; i < batch.indexCount; i += 3, ++shape) {
            if (use == Use::Want)
                shape->Follow({corner(i), corner(i + 1), corner(i + 2)}, *batch.texture);
            Prepare(*shape, *batch.texture, use, asked);
        }
    }
}

void Shapes::Prepare(Shape& shape, Texture& texture, Use use, Asked& asked) {
    if (shape.isFlat) return;
    // The two halves of a rectangle ask the same of their page, and asking again changes nothing.
    const PixelRect reach = shape.reach;
    const bool isAsked = asked.level == shape.level && asked.reach == reach;
    if (use == Use::Want) {
        if (!isAsked) texture.Want(shape.level, reach);
        asked = {shape.level, reach};
        return;
    }
    if (!isAsked || !asked.texels) {
        const Bitmap& given = texture.Pixels(shape.level, reach);
        reads.push_back({&texture, shape.level, reach});
        asked = {shape.level, reach, given.pixels.empty() ? nullptr : &given};
        if (!asked.texels) return;
    }
    const Bitmap& texels = *asked.texels;
    const PixelRect held{std::max(reach.x, 0), std::max(reach.y, 0),
                         std::min(reach.x + reach.width, texels.width) - std::max(reach.x, 0),
                         std::min(reach.y + reach.height, texels.height) - std::max(reach.y, 0)};
    const float area = std::abs(shape.area) / 2;
    const bool isLarge = area >= kLeastAreaForClearBlocks && !held.IsEmpty();
    const bool mayHide = isHidingNow && shape.ready.isOpaque && area >= kLeastAreaToHide &&
                         !held.IsEmpty() && use == Use::Fill;
    TexelBlocks* blocks = isLarge || mayHide ? BlocksOf(shape, texture, texels, held) : nullptr;
    // A triangle that reads no clear block is drawn as if none were known.
    const TexelBlocks* clear = nullptr;
    if (isLarge) {
        if (!blocks->IsCounted()) blocks->Count();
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
    if (!shape.isReady || shape.pixels != texels.pixels.data() || shape.width != texels.width ||
        shape.height != texels.height || shape.editCount != texture.EditCount()) {
        Ready(shape, texture, texels);
    }
    triangles.push_back(triangle);
    bounds.push_back(Bounds::Of(triangle));
}

TexelBlocks* Shapes::BlocksOf(Shape& shape, Texture& texture, const Bitmap& texels,
                              PixelRect held) {
    // Its texels were looked at over the same texels, in blocks still kept, which are those
    // that would be found: what is looked at stays known.
    if (shape.blocksKept == blocksKept && shape.blocksPixels == texels.pixels.data() &&
        shape.blocksEditCount == texture.EditCount() &&
        shape.blocksDestroyedCount == Texture::DestroyedCount() && shape.blocksHeld == held) {
        shape.blocks->isUsed = true;
        return shape.blocks;
    }
    shape.blocks = TexelBlocks::Of(texelBlocks, texture, texels, held);
    shape.blocksKept = blocksKept;
    shape.blocksPixels = texels.pixels.data();
    shape.blocksEditCount = texture.EditCount();
    shape.blocksDestroyedCount = Texture::DestroyedCount();
    shape.blocksHeld = held;
    return shape.blocks;
}

void Shapes::Ready(Shape& shape, const Texture& texture, const Bitmap& texels) {
    Triangle& triangle = shape.ready;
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
}

}  // namespace corvane::engine::raster
