/*
 * Draws the chosen drawings of the content onto one labelled picture for viewing.
 * WriteContactSheet picks the drawings, Arrange gives their cells places, Backing renders
 * background and labels as a single SVG, and the drawings are then rendered in parallel and
 * blended on top. Places must be settled first, since they decide the height of the sheet.
 */
#include "ContactSheet.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "Drawing.h"

namespace corvane::bake {

namespace {

constexpr int SheetWidth = 1920;
constexpr int Gap = 14;
constexpr int LabelHeight = 38;
constexpr int LetterWidth = 8;
/// Larger drawings are shown reduced to fit this.
constexpr float LargestWidth = 930;
constexpr float LargestHeight = 540;

struct Cell {
    const Drawing* drawing;
    std::string label;
    engine::PixelRect area;
};

Cell MakeCell(const Drawing& drawing) {
    const engine::SpriteEntry& entry = drawing.entry;
    // The 1 keeps small drawings at their own size. One of 1860 by 540 gets the scale 0.5 and is
    // shown as 930 by 270.
    const float scale = std::min({1.f, LargestWidth / entry.width, LargestHeight / entry.height});
    // The label is the name after its last "art/" folder: "ui/art/kit/a" gives "kit/a". The slash
    // put in front lets a name that starts with "art/" match too, and shifts the found position by
    // one, hence 4 and not 5.
    return {&drawing,
            entry.name.substr(("/" + entry.name).rfind("/art/") + 4),
            {0, 0, static_cast<int>(std::ceil(entry.width * scale)),
             static_cast<int>(std::ceil(entry.height * scale))}};
}

/// Sets the cells in rows, and returns the height of the sheet.
int Arrange(std::vector<Cell>& cells) {
    int x = Gap;
    int y = Gap;
    int bottom = Gap;
    for (Cell& cell : cells) {
        // The width of a label is estimated from its letters. At least 8 are counted, 64 pixels,
        // to leave room for the size line under a tiny drawing.
        const int letters = std::max(8, static_cast<int>(cell.label.size()));
        const int width = std::max(cell.area.width, letters * LetterWidth);
        // Two cells of the largest width share a row: the second starts at 958 and needs 958 + 930
        // + 14 = 1902 of the 1920 pixels.
        if (x + width + Gap > SheetWidth) {
            x = Gap;
            y = bottom;
        }
        cell.area.x = x + (width - cell.area.width) / 2;
        cell.area.y = y;
        x += width + Gap;
        // Tracks the lowest end so far, so the next row starts below the tallest cell and its two
        // lines of label.
        bottom = std::max(bottom, y + cell.area.height + LabelHeight + Gap);
    }
    return bottom;
}

engine::Bitmap Backing(const std::vector<Cell>& cells, int height) {
    std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {1}" font-family="Noto Sans" )"
        R"(font-size="14" text-anchor="middle"><rect width="{0}" height="{1}" fill="#56657a"/>)",
        SheetWidth, height);
    for (const auto& [drawing, label, area] : cells) {
        // The paler rectangle shows the drawing's bounds through its transparent parts. The second
        // text line gives the full size, even where the picture is reduced.
        svg += fmt::format(R"(<rect x="{0}" y="{1}" width="{2}" height="{3}" fill="#8898ad"/>)"
                           R"(<text x="{4}" y="{5}" fill="#fff">{6}</text>)"
                           R"(<text x="{4}" y="{5}" dy="16" fill="#c5cfdc">{7}x{8}</text>)",
                           area.x, area.y, area.width, area.height, area.x + area.width / 2,
                           area.y + area.height + 16, label, drawing->entry.width,
                           drawing->entry.height);
    }
    return RenderSvg(svg + "</svg>", SheetWidth, height);
}

// Blends premultiplied pixels with alpha in the top byte. There is no clipping, so the picture
// must lie wholly inside the sheet.
void DrawOver(engine::Bitmap& sheet, const engine::Bitmap& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t over = picture.Row(y)[x];
            uint32_t& under = sheet.Row(top + y)[left + x];
            auto rest = [&](int shift) {
                // What shows through of one channel: 200 under an alpha of 128 leaves 200 * 127 /
                // 255 = 99. Rounding down keeps the sum below within 255, so no channel spills
                // into its neighbour.
                return (under >> shift & 255) * (255 - (over >> 24)) / 255 << shift;
            };
            under = over + (rest(24) | rest(16) | rest(8) | rest(0));
        }
    }
}

}  // namespace

// Climbs from `art` to the nearest folder named "content" that has a "ui" in it. Failing that, it
// takes the folder two levels up, so "x/ui/art" gives "x".
Path ContentFolderOf(const Path& art) {
    for (Path folder = art; folder.has_relative_path(); folder = folder.parent_path()) {
        if (folder.filename() == "content" && std::filesystem::exists(folder / "ui")) return folder;
    }
    return art.parent_path().parent_path();
}

void WriteContactSheet(Bake& bake, const Path& art, const Path& output) {
    const std::vector<Drawing> drawings = ReadDrawings(bake);
    std::vector<Cell> cells;
    for (const Drawing& drawing : drawings) {
        // The added slash keeps "art/kit" from matching "art/kitchen", and the equality lets `art`
        // be a single file. Paths are compared as text, so `art` must be spelt the way the
        // drawings' paths are.
        if (drawing.file == art || drawing.file.native().starts_with((art / "").native())) {
            cells.push_back(MakeCell(drawing));
        }
    }
    if (cells.empty()) throw std::runtime_error(art.string() + ": no drawings there");

    const int height = Arrange(cells);
    engine::Bitmap sheet = Backing(cells, height);
    // Cells do not overlap, so the threads write to separate pixels of the sheet without a lock. A
    // drawing that fails to render leaves its bare rectangle, and the sheet is still written.
    bake.InParallel(cells.size(), [&](size_t index) {
        const auto [x, y, width, tall] = cells[index].area;
        DrawOver(sheet, Render(*cells[index].drawing, width, tall), x, y);
    });
    WriteBytes(output, sheet.EncodePng());
}

}  // namespace corvane::bake
