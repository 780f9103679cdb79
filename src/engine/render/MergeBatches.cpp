// A polygon may join an earlier batch of its texture if nothing drawn since then lies beneath it.

// Its loops over the grid run for every polygon of every frame, and only vectorised are they cheap.
#pragma GCC optimize("O3")

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace corvane::engine {

namespace {

/// For each cell of a coarse grid over the screen, the last batch that draws on it.
class Coverage {
public:
    struct Cells {
        int left, top, right, bottom;

        bool Holds(const Cells& other) const {
            return other.left >= left && other.right <= right && other.top >= top &&
                   other.bottom <= bottom;
        }
    };

    Cells Under(const DrawList::Extent& extent) const {
        const auto column = [&](float x) { return Clamp(int(x * perPixel.x), kColumns - 1); };
        const auto row = [&](float y) { return Clamp(int(y * perPixel.y), kRows - 1); };
        return {column(extent.left), row(extent.top), column(extent.right), row(extent.bottom)};
    }

    int LastOn(const Cells& cells) const {
        Lanes last{};
        ForEachVector(
            cells, [&](int x, int y) { last = Max(last, Load(x, y)); },
            [&](int x, int y, Lanes outside) { last = Max(last, outside ? Lanes{} : Load(x, y)); });
        // The most of all lanes, halving the lanes that are left at each step.
        last = Max(last, __builtin_shufflevector(last, last, 4, 5, 6, 7, 0, 1, 2, 3));
        last = Max(last, __builtin_shufflevector(last, last, 2, 3, 0, 1, 6, 7, 4, 5));
        last = Max(last, __builtin_shufflevector(last, last, 1, 0, 3, 2, 5, 4, 7, 6));
        return last[0];
    }

    /// The most that any cell shows.
    int Top() const { return top; }

    void Draw(const Cells& cells, int batch) {
        const auto value = static_cast<short>(batch);
        top = std::max(top, value);
        ForEachVector(
            cells, [&](int x, int y) { Store(x, y, Lanes{} + value); },
            [&](int x, int y, Lanes outside) {
                Store(x, y, outside ? Load(x, y) : Lanes{} + value);
            });
    }

private:
    static constexpr int kColumns = 96;
    static constexpr int kRows = 54;

    // A row is read and written a whole vector of cells at a time, however few of them the
    // polygon covers: most polygons cover only a few cells, and a loop of single cells or one
    // that lines itself up costs more than the cells themselves.
    using Lanes = short __attribute__((vector_size(16)));
    static constexpr int kLanes = sizeof(Lanes) / sizeof(short);
    /// Cells this many rows high and a vector wide, or smaller, are visited in as many steps.
    static constexpr int kSmallRows = 4;

    /// A vector whose lanes from `count` on are set.
    static Lanes LanesFrom(int count) {
        static constexpr auto kFrom = [] {
            std::array<std::array<short, kLanes>, kLanes + 1> from{};
            for (int first = 0; first <= kLanes; ++first) {
                for (int lane = first; lane < kLanes; ++lane) from[first][lane] = -1;
            }
            return from;
        }();
        Lanes lanes;
        std::memcpy(&lanes, kFrom[count].data(), sizeof lanes);
        return lanes;
    }

    /// Calls `whole(x, y)` for the vectors of cells that lie within the cells, and
    /// `part(x, y, outside)` for those that hold some of them and maybe a few more, whose lanes
    /// outside the cells are set in `outside`.
    template <class Whole, class Part>
    static void ForEachVector(const Cells& cells, Whole whole, Part part) {
        const int width = cells.right - cells.left + 1;
        const int height = cells.bottom - cells.top + 1;
        if (height <= kSmallRows && width <= kLanes) {
            // Most polygons are small, and take the same steps whatever their size: no loop
            // whose length is guessed wrong. The rows below them are left whole.
            for (int row = 0; row < kSmallRows; ++row) {
                part(cells.left, cells.top + row, LanesFrom(row < height ? width : 0));
            }
            return;
        }
        // A large one, as a backdrop, spends its time in the middle of its rows.
        for (int y = cells.top; y <= cells.bottom; ++y) {
            int x = cells.left;
            for (; x + kLanes - 1 <= cells.right; x += kLanes) whole(x, y);
            if (x <= cells.right) part(x, y, LanesFrom(cells.right - x + 1));
        }
    }
    static Lanes Max(Lanes a, Lanes b) { return a > b ? a : b; }

    Lanes Load(int x, int y) const {
        Lanes lanes;
        std::memcpy(&lanes, &grid[y][x], sizeof lanes);
        return lanes;
    }
    void Store(int x, int y, Lanes lanes) { std::memcpy(&grid[y][x], &lanes, sizeof lanes); }

    // The standard library's is compiled with less optimisation, and is not inlined here.
    static int Clamp(int value, int highest) {
        return value < 0 ? 0 : value > highest ? highest : value;
    }

    Vec2 perPixel = Vec2(kColumns, kRows) / Vec2(Screen::Width(), Screen::Height());
    /// Room for one more vector at the end of each row, and for the rows that a small polygon at
    /// the bottom visits: no polygon covers them.
    short grid[kRows + kSmallRows - 1][kColumns + kLanes] = {};
    short top = 0;
};

}  // namespace

void DrawList::MergeBatches() {
    struct Fan {
        int firstIndex;
        int indexCount;
        int home;
    };
    // Kept between frames, so that a frame allocates nothing.
    static std::vector<Batch> merged;
    static std::vector<Fan> fans;
    static std::vector<int> sorted;
    /// For each texture, its batches in `merged`, from the first.
    struct Homes {
        Texture* texture;
        std::vector<int> batches;
    };
    static std::vector<Homes> homesOf;
    merged.clear();
    fans.clear();
    // Textures that the last frame left out may be gone, and their addresses taken again.
    std::erase_if(homesOf, [](const Homes& homes) { return homes.batches.empty(); });
    for (Homes& homes : homesOf) homes.batches.clear();

    Coverage coverage;
    const int* index = indices.data();
    const Extent* extent = extents.data();
    for (const Batch& batch : batches) {
        auto found = std::ranges::find(homesOf, batch.texture, &Homes::texture);
        if (found == homesOf.end()) found = homesOf.insert(found, {batch.texture, {}});
        std::vector<int>& homes = found->batches;
        int firstHome = homes.empty() ? -1 : homes.front();
        const int end = batch.firstIndex + batch.indexCount;
        Coverage::Cells lastCells{1, 1, 0, 0};
        for (int first = batch.firstIndex, next = first; first < end; first = next) {
            // The triangles of one polygon all begin at its first corner.
            while (next < end && index[next] == index[first]) next += 3;
            const auto cells = coverage.Under(*extent++);
            // The letters of a word and the slices of a panel mostly lie on cells that the polygon
            // before them has just taken, where nothing can lie above it: it goes where that went.
            if (lastCells.Holds(cells)) {
                merged[fans.back().home].indexCount += next - first;
                fans.back().indexCount += next - first;
                continue;
            }
            lastCells = cells;
            // Where the polygon lies matters only if something already drawn lies above the
            // texture's first batch.
            int home = firstHome < 0 ? static_cast<int>(merged.size()) : firstHome;
            if (firstHome >= 0 && firstHome < coverage.Top()) {
                const auto above = std::ranges::lower_bound(homes, coverage.LastOn(cells));
                home = above == homes.end() ? static_cast<int>(merged.size()) : *above;
            }
            if (home == std::ssize(merged)) {
                merged.push_back({batch.texture, 0, 0});
                homes.push_back(home);
                if (firstHome < 0) firstHome = home;
            }
            merged[home].indexCount += next - first;
            // Neighbours that stay together are copied as one.
            if (!fans.empty() && fans.back().home == home &&
                fans.back().firstIndex + fans.back().indexCount == first) {
                fans.back().indexCount += next - first;
            } else {
                fans.push_back({first, next - first, home});
            }
            coverage.Draw(cells, home);
        }
    }

    int start = 0;
    for (Batch& batch : merged) {
        batch.firstIndex = std::exchange(start, start + batch.indexCount);
        batch.indexCount = 0;
    }
    sorted.resize(indices.size());
    for (const Fan& fan : fans) {
        Batch& home = merged[fan.home];
        std::copy_n(index + fan.firstIndex, fan.indexCount,
                    sorted.data() + home.firstIndex + home.indexCount);
        home.indexCount += fan.indexCount;
    }
    indices.swap(sorted);
    batches.swap(merged);
}

}  // namespace corvane::engine
