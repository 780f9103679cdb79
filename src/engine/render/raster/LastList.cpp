/*
 * Compares what a frame is drawn from with a copy taken of an earlier one. `Keep` overwrites that
 * copy, once for the list and once for its hidden list, and `IsSame` checks the single values
 * before it walks both. Until the first `Keep`, and after `Forget`, the answer is no.
 */
#include "engine/render/raster/LastList.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/render/Texture.h"

namespace corvane::engine::raster {

namespace {

/// A corner is the same only if every bit of it is.
bool IsSameCorner(const DrawList::PixelVertex& one, const DrawList::PixelVertex& other) {
    // Compared as floats, 0 and -0 would pass for equal, and a NaN would differ from itself.
    auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    return bits(one.x) == bits(other.x) && bits(one.y) == bits(other.y) && one.rgba == other.rgba &&
           bits(one.u) == bits(other.u) && bits(one.v) == bits(other.v);
}

}  // namespace

bool LastList::IsSame(const DrawList& list, uint32_t clearColour, const Bitmap& target) const {
    // Kept texture addresses are compared but never read through; the count of destroyed ones
    // guards against a new texture at an old address.
    return isKept && clearColour == clear && Texture::DestroyedCount() == destroyed &&
           target.pixels.data() == pixels && target.width == width && target.height == height &&
           IsSame(&list, drawn) && IsSame(list.Hidden(), hidden);
}

void LastList::Keep(const DrawList& list, uint32_t clearColour, const Bitmap& target) {
    Keep(&list, drawn);
    Keep(list.Hidden(), hidden);
    clear = clearColour;
    destroyed = Texture::DestroyedCount();
    pixels = target.pixels.data();
    width = target.width;
    height = target.height;
    isKept = true;
}

bool LastList::IsSame(const DrawList* list, const Kept& kept) {
    // A null list matches a kept one without batches, which is what `Keep` leaves for null.
    if (!list) return kept.batches.empty();
    const auto batches = list->Batches();
    const auto indices = list->Indices();
    const auto vertices = list->Vertices();
    // Equal indices also mean as many kept corners, so `kept.corners[i]` below stays in range.
    if (batches.size() != kept.batches.size() || !std::ranges::equal(indices, kept.indices)) {
        return false;
    }
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const DrawList::Batch& batch = batches[b];
        const DrawList::Batch& was = kept.batches[b];
        if (batch.texture != was.texture || batch.firstIndex != was.firstIndex ||
            batch.indexCount != was.indexCount || batch.texture->EditCount() != kept.edits[b]) {
            return false;
        }
    }
    // Only the corners that the triangles use: those of what the list left out stay in it.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (!IsSameCorner(vertices[indices[i]], kept.corners[i])) return false;
    }
    return true;
}

void LastList::Keep(const DrawList* list, Kept& kept) {
    kept.batches.clear();
    kept.edits.clear();
    kept.corners.clear();
    kept.indices.clear();
    if (!list) return;
    kept.indices.assign(list->Indices().begin(), list->Indices().end());
    // One corner for each index, repeats included: indices 0, 1, 2, 2, 1, 3 keep six corners, and
    // the fourth is vertex 2 again.
    for (int index : kept.indices) kept.corners.push_back(list->Vertices()[index]);
    for (const DrawList::Batch& batch : list->Batches()) {
        kept.batches.push_back(batch);
        kept.edits.push_back(batch.texture->EditCount());
    }
}

}  // namespace corvane::engine::raster
