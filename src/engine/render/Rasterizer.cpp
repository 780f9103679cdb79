#include "engine/render/Rasterizer.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/render/raster/Signature.h"
#include "engine/support/FrameCosts.h"
#include "engine/support/Workers.h"

namespace corvane::engine {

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
    if (std::exchange(isPainting, false)) {
        const CostScope cost("painting the tiles");
        Workers::Finish();
    }
    return changes.changes;
}

void Rasterizer::Begin(const DrawList& list, Color background, Bitmap& target) {
    Finish();
    Texture::SettleScene();
    auto byte = [](float value) {
        return static_cast<uint32_t>(std::clamp(value, 0.f, 1.f) * 255);
    };
    const uint32_t clear =
        0xff000000 | byte(background.r) << 16 | byte(background.g) << 8 | byte(background.b);
    // Nothing changed since the last frame drawn: its picture stands, and nothing is sent.
    if (last.IsSame(list, clear, target)) {
        shapes.AskAgain();
        still.PassUndrawn(target);
        changes.bands.clear();
        changes.changes.clear();
        ++framesUndrawn;
        return;
    }
    {
        const CostScope cost("readying the triangles");
        shapes.Ready(list, isHiding);
    }
    // What is found again stood still through the frames that were not drawn, too.
    ages.Age(shapes.triangles, std::exchange(framesUndrawn, 0) + 1);
    hidden.Find(shapes, target, isHiding);
    last.Keep(list, clear, target);
    // A destroyed texture may hand its address to a new one.
    const uint64_t seed = raster::SignatureOf(clear, Texture::DestroyedCount());
    cover.Keep(shapes.triangles, seed, target, changes.IsSameSize(target), painter);
    const std::size_t coverStart = shapes.triangles.size() - cover.Count();
    changes.Find(seed, coverStart, target);
    if (changes.bands.empty()) return;
    painting = painter.PaintBands(changes.bands, coverStart, clear,
                                  cover.IsEmpty() ? nullptr : &cover, target);
    // This thread takes bands like the others until none are left.
    const CostScope cost("painting the tiles");
    Workers::Begin(painting, static_cast<int>(changes.bands.size()));
    isPainting = true;
}

}  // namespace corvane::engine
