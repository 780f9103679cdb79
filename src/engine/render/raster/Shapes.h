#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/raster/Shape.h"
#include "engine/render/raster/TexelBlocks.h"
#include "engine/render/raster/Triangle.h"

namespace corvane::engine::raster {

/// Readies the triangles of a list to fill, at the start of each frame: the pages learn the
/// sizes they are drawn at and are read, and each triangle is worked out again only where its
/// corners or texels changed. Keeps the shapes of the list's triangles, and where the pictures
/// that large ones read are clear or opaque, for the next frame.
class Shapes {
public:
    /// Readies the triangles of `list`.
    void Ready(const DrawList& list, bool isHiding);
    /// For a frame drawn as the last one was, and so not readied: asks each page again for what
    /// the last frame read of it, so that what it holds ages as it would have.
    void AskAgain() const;

    /// This frame's triangles, in the order of the list, each with the shape it was readied
    /// from and its bounds.
    std::vector<Triangle> triangles;
    std::vector<Shape*> triangleShapes;
    std::vector<Bounds> bounds;

private:
    /// The shapes of the triangles of the list and of what it hides, in their order.
    enum ShapeList : uint8_t { kDrawn, kHidden };
    /// What `Prepare` does with a triangle: tells its page the size it needs, makes the texels it
    /// reaches at that size, or readies it to fill.
    enum class Use : uint8_t { Want, Make, Fill };

    /// What the triangle before asked of the page they both draw from: the next one that asks
    /// the same of it is given what that one was.
    struct Asked {
        int level = -1;
        PixelRect reach{};
        const Bitmap* texels = nullptr;  ///< when there are some
    };

    /// Does that with each triangle of `list`, the shapes of which `which` holds.
    void PrepareAll(const DrawList& list, ShapeList which, Use use);
    void Prepare(Shape& shape, Texture& texture, Use use, Asked& asked);
    /// The blocks of the page in which the triangle's texels are looked at.
    TexelBlocks* BlocksOf(Shape& shape, Texture& texture, const Bitmap& texels, PixelRect held);
    /// Works the triangle out anew over these texels, of its page at its size.
    static void Ready(Shape& shape, const Texture& texture, const Bitmap& texels);

    std::array<std::vector<Shape>, 2> shapes;
    /// What the triangles of the last frame readied asked of their pages, each once in turn.
    struct Read {
        Texture* texture;
        int level;
        PixelRect reach;
    };
    std::vector<Read> reads;
    std::vector<std::unique_ptr<TexelBlocks>> texelBlocks;
    /// Counts the times that some of `texelBlocks` were given up.
    uint64_t blocksKept = 1;
    bool isHidingNow = true;
};

}  // namespace corvane::engine::raster
