#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

namespace corvane::engine::raster {

/// What the last frame drawn was drawn from: its list and what the list left out as hidden, the
/// edits of every picture they read, the background and the target. A frame drawn from all the
/// same gives the same picture, so it need not be drawn at all: on a screen at rest, where what
/// moves poses only a few times a second, most frames are so.
class LastList {
public:
    /// Whether drawing this into `target` gives what the last frame drawn gave.
    bool IsSame(const DrawList& list, uint32_t clear, const Bitmap& target) const;
    /// Keeps what this frame is drawn from.
    void Keep(const DrawList& list, uint32_t clear, const Bitmap& target);
    /// What was drawn is no longer there: the next frame is drawn whatever it is made of.
    void Forget() { isKept = false; }

private:
    struct Kept {
        std::vector<int> indices;
        /// The corner of each index, in turn.
        std::vector<DrawList::PixelVertex> corners;
        std::vector<DrawList::Batch> batches;
        /// Of each batch's picture, in turn.
        std::vector<unsigned> edits;
    };
    static bool IsSame(const DrawList* list, const Kept& kept);
    static void Keep(const DrawList* list, Kept& kept);

    Kept drawn, hidden;
    uint32_t clear = 0;
    unsigned destroyed = 0;
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    bool isKept = false;
};

}  // namespace corvane::engine::raster
