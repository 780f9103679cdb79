// The art step: packs each art folder's drawings onto pages, and writes the sprite index.

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "Drawing.h"

namespace corvane::bake {

namespace {

/// Raise it when the same drawings should give other pixels.
constexpr std::string_view FormatVersion = "atlas-1";
constexpr int PageSize = 2048;
/// A page may grow taller than wide, so that the art of one folder is drawn in one call.
constexpr int TallestPage = 4096;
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

/// Fills pages shelf by shelf, tallest drawings first.
void Pack(std::vector<Drawing*> drawings, std::vector<Page>& pages) {
    std::ranges::stable_sort(drawings, std::greater(),
                             [](const Drawing* drawing) { return drawing->entry.area.height; });
    pages.emplace_back();
    int x = 0;
    int y = 0;
    for (Drawing* drawing : drawings) {
        const int width = CellSize(drawing->entry.area.width);
        if (x + width > PageSize) {
            x = 0;
            y = pages.back().height;
        }
        if (y + CellSize(drawing->entry.area.height) > TallestPage) {
            pages.emplace_back();
            x = y = 0;
        }
        Place(pages.back(), *drawing, x, y);
        x += width;
    }
}

std::vector<Page> PlanPages(std::vector<Drawing>& drawings) {
    std::vector<Page> pages;
    std::map<Path, std::vector<Drawing*>> folders;
    for (Drawing& drawing : drawings) {
        if (IsBackdrop(drawing.entry.area)) {
            Place(pages.emplace_back(), drawing, 0, 0);
        } else {
            folders[drawing.file.parent_path()].push_back(&drawing);
        }
    }
    for (const auto& folder : folders) Pack(folder.second, pages);
    return pages;
}

std::string KeyOf(const Page& page) {
    std::string key(FormatVersion);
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
    return bitmap.EncodePng();
}

void BakeArt(Bake& bake) {
    std::vector<Drawing> drawings = ReadDrawings(bake);
    const std::vector<Page> pages = PlanPages(drawings);
    const Path folder = engine::SpriteIndex::Folder;
    bake.InParallel(pages.size(), [&](size_t index) {
        const Page& page = pages[index];
        const std::string key = KeyOf(page);
        bake.Produce(folder / (key + ".png"), key, [&] { return Paint(bake, page); });
        for (Drawing* drawing : page.drawings) {
            drawing->entry.page = key + ".png";
            drawing->entry.pageWidth = page.width;
            drawing->entry.pageHeight = page.height;
        }
    });

    const Path indexFile = folder / engine::SpriteIndex::FileName;
    std::vector<engine::SpriteEntry> entries;
    std::set<Path> outputs{indexFile};
    for (const Drawing& drawing : drawings) {
        if (drawing.entry.page.empty()) continue;
        entries.push_back(drawing.entry);
        outputs.insert(folder / drawing.entry.page);
    }
    WriteBytes(bake.outDir / indexFile, engine::SpriteIndex::Write(entries));
    bake.Sweep(folder, outputs);
}

const BakeStep step("art", BakeArt);

}  // namespace

}  // namespace corvane::bake
