// The art step: packs each art folder's drawings onto pages, and writes the sprite index.

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "Drawing.h"
#include "Icon.h"
#include "StoragePictures.h"
#include "engine/render/PngRows.h"

namespace corvane::bake {

namespace {

/// Raise it when the same drawings should give other pixels.
constexpr std::string_view FormatVersion = "atlas-1";
/// Raise it when the same pixels should be written to a page in another way.
constexpr std::string_view PageVersion = "page-2";
constexpr int PageSize = 2048;
/// A page may grow taller than wide, so that the art that shows together is drawn in one call:
/// the UI's page holds the kit, the icons, the HUD's and the popups' pictures.
constexpr int TallestPage = 8192;
/// The game halves a page twice to draw it small; at that size sprites are still a pixel apart.
constexpr int Bleed = 4;
/// A drawing of more pixels than this is a backdrop, and gets a page to itself.
constexpr int BackdropArea = 900 * 900;

struct Page {
    std::vector<Drawing*> drawings;
    int width = 0;
    int height = 0;
};

int CellSize(int pixels) { return (pixels + Bleed - 1) / Bleed * Bleed + 2 * Bleed; }

bool IsBackdrop(const engine::PixelRect& area) {
    return area.width * area.height > BackdropArea ||
           CellSize(std::max(area.width, area.height)) > PageSize;
}

void Place(Page& page, Drawing& drawing, int x, int y) {
    engine::PixelRect& area = drawing.entry.area;
    area.x = x + Bleed;
    area.y = y + Bleed;
    page.width = std::max(page.width, x + CellSize(area.width));
    page.height = std::max(page.height, y + CellSize(area.height));
    page.drawings.push_back(&drawing);
}

/// The empty rectangles of a page, which may overlap. A drawing goes to the rectangle that it
/// fills most snugly along its shorter side, then the highest and leftmost of those, and cuts the
/// rectangles that it lands on.
class FreeSpace {
public:
    std::optional<engine::PixelRect> Take(int width, int height) {
        const engine::PixelRect* best = nullptr;
        for (const engine::PixelRect& space : spaces) {
            if (width > space.width || height > space.height) continue;
            if (!best || Fit(space, width, height) < Fit(*best, width, height)) best = &space;
        }
        if (!best) return {};
        const engine::PixelRect taken{best->x, best->y, width, height};
        Cut(taken);
        return taken;
    }

private:
    static std::tuple<int, int, int, int> Fit(const engine::PixelRect& space, int width,
                                              int height) {
        const int across = space.width - width;
        const int down = space.height - height;
        return {std::min(across, down), std::max(across, down), space.y, space.x};
    }

    void Cut(const engine::PixelRect& taken) {
        std::vector<engine::PixelRect> left;
        for (const engine::PixelRect& space : spaces) {
            const int right = space.x + space.width;
            const int bottom = space.y + space.height;
            if (taken.x >= right || taken.x + taken.width <= space.x || taken.y >= bottom ||
                taken.y + taken.height <= space.y) {
                left.push_back(space);
                continue;
            }
            if (taken.x > space.x)
                left.push_back({space.x, space.y, taken.x - space.x, space.height});
            if (taken.x + taken.width < right) {
                left.push_back(
                    {taken.x + taken.width, space.y, right - taken.x - taken.width, space.height});
            }
            if (taken.y > space.y)
                left.push_back({space.x, space.y, space.width, taken.y - space.y});
            if (taken.y + taken.height < bottom) {
                left.push_back({space.x, taken.y + taken.height, space.width,
                                bottom - taken.y - taken.height});
            }
        }
        spaces.clear();
        for (const engine::PixelRect& space : left) {
            const auto holds = [&](const engine::PixelRect& other) {
                return &other != &space && other.x <= space.x && other.y <= space.y &&
                       other.x + other.width >= space.x + space.width &&
                       other.y + other.height >= space.y + space.height &&
                       (other != space || &other < &space);
            };
            if (std::ranges::none_of(left, holds)) spaces.push_back(space);
        }
    }

    std::vector<engine::PixelRect> spaces{{0, 0, PageSize, TallestPage}};
};

/// Where each drawing of a group goes: its page, counted from the group's first, and its cell.
struct Layout {
    std::vector<Drawing*> order;
    std::vector<std::pair<std::size_t, engine::PixelRect>> cells;
    std::size_t pages = 0;
    long long lastPageArea = 0;
};

/// Fills pages in this order. Each drawing goes to the first page with room for it, so that the
/// small ones fill the gaps that the big ones left and a folder's art takes as few pages as it
/// can. Positions stay whole steps of the bleed, so that halving keeps sprites apart.
Layout Fill(std::vector<Drawing*> order) {
    Layout layout{std::move(order), {}, 0, 0};
    std::vector<FreeSpace> spaces;
    std::vector<int> widths;
    std::vector<int> heights;
    for (const Drawing* drawing : layout.order) {
        const int width = CellSize(drawing->entry.area.width);
        const int height = CellSize(drawing->entry.area.height);
        std::optional<engine::PixelRect> cell;
        std::size_t page = 0;
        for (; page < spaces.size() && !cell; ++page) cell = spaces[page].Take(width, height);
        if (!cell) {
            cell = spaces.emplace_back().Take(width, height);
            widths.push_back(0);
            heights.push_back(0);
            page = spaces.size();
        }
        widths[page - 1] = std::max(widths[page - 1], cell->x + width);
        heights[page - 1] = std::max(heights[page - 1], cell->y + height);
        layout.cells.emplace_back(page - 1, *cell);
    }
    layout.pages = spaces.size();
    if (!spaces.empty()) layout.lastPageArea = 1LL * widths.back() * heights.back();
    return layout;
}

/// Tries the drawings tallest first, widest first and biggest first, and keeps the order that
/// needs the fewest pages, and then the smallest last page: art that shows together stays on one
/// page as long as it fits on one.
void Pack(std::vector<Drawing*> drawings, std::vector<Page>& pages) {
    using Key = int (*)(const Drawing*);
    const Key keys[] = {
        [](const Drawing* drawing) { return drawing->entry.area.height; },
        [](const Drawing* drawing) { return drawing->entry.area.width; },
        [](const Drawing* drawing) {
            return drawing->entry.area.width * drawing->entry.area.height;
        },
        [](const Drawing* drawing) {
            return std::max(drawing->entry.area.width, drawing->entry.area.height);
        },
    };
    std::optional<Layout> best;
    for (const Key key : keys) {
        std::vector<Drawing*> order = drawings;
        std::ranges::stable_sort(order, std::greater(), key);
        Layout layout = Fill(std::move(order));
        if (!best || std::tie(layout.pages, layout.lastPageArea) <
                         std::tie(best->pages, best->lastPageArea)) {
            best = std::move(layout);
        }
    }
    if (!best) return;
    const std::size_t first = pages.size();
    pages.resize(first + best->pages);
    for (std::size_t i = 0; i < best->order.size(); ++i) {
        const auto& [page, cell] = best->cells[i];
        Place(pages[first + page], *best->order[i], cell.x, cell.y);
    }
}

std::vector<Page> PlanPages(std::vector<Drawing>& drawings) {
    std::vector<Page> pages;
    std::map<std::string, std::vector<Drawing*>> groups;
    for (Drawing& drawing : drawings) {
        if (IsBackdrop(drawing.entry.area)) {
            Place(pages.emplace_back(), drawing, 0, 0);
        } else {
            groups[drawing.group].push_back(&drawing);
        }
    }
    for (const auto& group : groups) Pack(group.second, pages);
    return pages;
}

std::string KeyOf(const Page& page) {
    std::string key = HashOf({FormatVersion, PageVersion});
    for (const Drawing* drawing : page.drawings) {
        const auto [x, y, width, height] = drawing->entry.area;
        key = HashOf({key, drawing->svg, fmt::format("{} {} {} {}", x, y, width, height)});
    }
    return key;
}

/// Each drawing is cached too, so that changing one does not draw its whole page again.
engine::Bitmap PixelsOf(const Bake& bake, const Drawing& drawing) {
    const int width = drawing.entry.area.width;
    const int height = drawing.entry.area.height;
    auto render = [&] { return Render(drawing, width, height); };
    if (IsBackdrop(drawing.entry.area)) return render();
    const std::string key =
        HashOf({FormatVersion, drawing.svg, fmt::format("{} {}", width, height)});
    auto cached = engine::Bitmap::Decode(bake.Cached(key, [&] { return render().EncodePng(); }));
    return cached ? std::move(*cached) : render();
}

std::string Paint(const Bake& bake, const Page& page) {
    engine::Bitmap bitmap(page.width, page.height);
    for (const Drawing* drawing : page.drawings) {
        bitmap.Paste(PixelsOf(bake, *drawing), drawing->entry.area.x, drawing->entry.area.y, Bleed);
    }
    // Written so that the game can read any band of it on its own.
    return engine::PngRows::Write(bitmap);
}

void BakeArt(Bake& bake) {
    std::vector<Drawing> drawings = ReadDrawings(bake);
    const std::vector<Page> pages = PlanPages(drawings);
    const Path folder = engine::SpriteIndex::Folder;
    std::vector<Path> readyPages(pages.size());
    bake.InParallel(pages.size(), [&](size_t index) {
        const Page& page = pages[index];
        const std::string key = KeyOf(page);
        const Path png = folder / (key + ".png");
        bake.Produce(png, key, [&] { return Paint(bake, page); });
        // What the first picture draws is read as it lies, with no unpacking.
        if (std::ranges::any_of(page.drawings, &Drawing::isReady)) {
            readyPages[index] = folder / (key + ".ready");
            bake.Produce(readyPages[index], key, [&] {
                const auto ready = engine::PngRows::ReadyToDraw(ReadBytes(bake.outDir / png),
                                                                page.width, page.height);
                if (!ready) throw std::runtime_error("The page " + png.string() + " is broken");
                return *ready;
            });
        }
        for (Drawing* drawing : page.drawings) {
            drawing->entry.page = key + ".png";
            drawing->entry.pageWidth = page.width;
            drawing->entry.pageHeight = page.height;
        }
    });

    const Path indexFile = folder / engine::SpriteIndex::FileName;
    std::vector<engine::SpriteEntry> entries;
    std::set<Path> outputs{indexFile};
    for (const Path& ready : readyPages) {
        if (!ready.empty()) outputs.insert(ready);
    }
    for (const Drawing& drawing : drawings) {
        if (drawing.entry.page.empty()) continue;
        entries.push_back(drawing.entry);
        outputs.insert(folder / drawing.entry.page);
    }
    WriteBytes(bake.outDir / indexFile, engine::SpriteIndex::Write(entries));
    bake.Sweep(folder, outputs);
    bake.Try([&] { BakeIcon(bake, drawings); });
    bake.Try([&] { BakeStoragePictures(bake, drawings); });
}

const BakeStep step("art", BakeArt);

}  // namespace

}  // namespace corvane::bake
