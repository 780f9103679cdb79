#include "engine/render/raster/TriangleAges.h"

#include <algorithm>
#include <utility>

namespace corvane::engine::raster {

void TriangleAges::Age(std::vector<Triangle>& triangles, uint32_t frames) {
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
    bool isLastFound = false;
    auto findLast = [&] {
        lastAgesFound.assign(slots, kNone);
        for (uint32_t i = 0; i < lastAges.size(); ++i) {
            std::size_t slot = slotOf(lastAges[i].signature);
            while (lastAgesFound[slot] != kNone &&
                   lastAges[lastAgesFound[slot]].signature != lastAges[i].signature) {
                slot = (slot + 1) & mask;
            }
            if (lastAgesFound[slot] == kNone) lastAgesFound[slot] = i;
        }
    };
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        Triangle& triangle = triangles[t];
        // Most triangles stand where they stood in the list; the others are looked up.
        const Aged* last = t < lastAges.size() && lastAges[t].signature == triangle.signature
                               ? &lastAges[t]
                               : nullptr;
        if (!last && !lastAges.empty()) {
            if (!std::exchange(isLastFound, true)) findLast();
            for (std::size_t slot = slotOf(triangle.signature); lastAgesFound[slot] != kNone;
                 slot = (slot + 1) & mask) {
                if (lastAges[lastAgesFound[slot]].signature == triangle.signature) {
                    last = &lastAges[lastAgesFound[slot]];
                    break;
                }
            }
        }
        triangle.age = last ? std::min(last->frames + frames, kFramesToKeep) : 0;
        ages.push_back({triangle.signature, triangle.age});
    }
    std::swap(ages, lastAges);
}

}  // namespace corvane::engine::raster
