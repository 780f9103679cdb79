// A triangle may join an earlier batch of its texture if nothing drawn since then lies beneath it.

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace corvane::engine {

namespace {

/// For each cell of a coarse grid over the screen, the last batch that draws on it.
class Coverage {
public:
    struct Cells {
        int left, top, right, bottom;
    };

    Cells Under(const DrawList::PixelVertex& a, const DrawList::PixelVertex& b,
                const DrawList::PixelVertex& c) const {
        const auto column = [&](float x) {
            return std::clamp(int(x * perPixel.x), 0, kColumns - 1);
        };
        const auto row = [&](float y) { return std::clamp(int(y * perPixel.y), 0, kRows - 1); };
        return {column(std::min(a.x, std::min(b.x, c.x))), row(std::min(a.y, std::min(b.y, c.y))),
                column(std::max(a.x, std::max(b.x, c.x))), row(std::max(a.y, std::max(b.y, c.y)))};
    }

    int LastOn(const Cells& cells) const {
        int last = 0;
        for (int y = cells.top; y <= cells.bottom; ++y) {
            for (int x = cells.left; x <= cells.right; ++x) last = std::max(last, grid[y][x]);
        }
        return last;
    }

    void Draw(const Cells& cells, int batch) {
        for (int y = cells.top; y <= cells.bottom; ++y) {
            std::fill(grid[y] + cells.left, grid[y] + cells.right + 1, batch);
        }
    }

private:
    static constexpr int kColumns = 48;
    static constexpr int kRows = 27;

    Vec2 perPixel = Vec2(kColumns, kRows) / Vec2(Screen::Width(), Screen::Height());
    int grid[kRows][kColumns] = {};
};

}  // namespace

void DrawList::MergeBatches() {
    // Kept between frames, so that a frame allocates nothing.
    static std::vector<Batch> merged;
    static std::vector<int> homes;
    static std::vector<int> sorted;
    merged.clear();
    homes.clear();

    Coverage coverage;
    for (const Batch& batch : batches) {
        for (int i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
            const int* corner = indices.data() + i;
            const PixelVertex* all = vertices.data();
            const auto cells = coverage.Under(all[corner[0]], all[corner[1]], all[corner[2]]);
            int home = coverage.LastOn(cells);
            while (home < std::ssize(merged) && merged[home].texture != batch.texture) ++home;
            if (home == std::ssize(merged)) merged.push_back({batch.texture, 0, 0});
            merged[home].indexCount += 3;
            homes.push_back(home);
            coverage.Draw(cells, home);
        }
    }

    int start = 0;
    for (Batch& batch : merged) {
        batch.firstIndex = std::exchange(start, start + batch.indexCount);
        batch.indexCount = 0;
    }
    sorted.resize(indices.size());
    for (std::size_t triangle = 0; triangle < homes.size(); ++triangle) {
        Batch& home = merged[homes[triangle]];
        std::copy_n(indices.data() + 3 * triangle, 3,
                    sorted.data() + home.firstIndex + home.indexCount);
        home.indexCount += 3;
    }
    indices = sorted;
    batches = merged;
}

}  // namespace corvane::engine
