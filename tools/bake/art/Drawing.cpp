/*
 * Turns the SVG files of the content's art folders into stand-alone drawings, and renders such
 * drawings to bitmaps. ReadDrawings parses all the files first, since a drawing may borrow from
 * another file or the palette. It then describes and composes each sprite in its own Try, so that
 * a faulty one does not take the others with it. Pixels come later, when Render passes the
 * composed text to librsvg.
 */
#include "Drawing.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

#include "SvgComposer.h"

namespace corvane::bake {

namespace {

constexpr std::string_view PaletteName = "ui/art/palette";
/// Drawings up to this size are baked at twice their size, because they are often shown enlarged.
constexpr float SmallDrawing = 160;
constexpr int LargestDrawing = 4080;

void ReadSlice(const SvgFile& file, pugi::xml_node node, engine::SpriteEntry& entry) {
    const std::vector<float> slice = file.Numbers(node, "data-slice");
    if (slice.empty()) return;
    // One number serves all four sides, and two serve as left with right and top with bottom: "4
    // 8" becomes 4 8 4 8. Three numbers, or more than four, leave a remainder in the test below
    // and fail.
    for (size_t side = 0; side < 4; ++side) entry.slice[side] = slice[side % slice.size()];
    if (4 % slice.size() != 0 || entry.slice[0] + entry.slice[2] > entry.width ||
        entry.slice[1] + entry.slice[3] > entry.height) {
        file.Fail(node, "data-slice is \"left top right bottom\", and must fit in the viewBox");
    }
}

engine::SpriteEntry Describe(const SvgFile& file, pugi::xml_node node, std::string name) {
    const auto [left, top, width, height] = ViewBoxOf(file, node);
    engine::SpriteEntry entry;
    entry.name = std::move(name);
    entry.width = width;
    entry.height = height;
    ReadSlice(file, node, entry);

    if (const std::vector<float> pivot = file.Numbers(node, "data-pivot"); !pivot.empty()) {
        if (pivot.size() != 2) file.Fail(node, "data-pivot is \"x y\", a point of the drawing");
        entry.hasPivot = true;
        // The pivot is kept as a fraction of the view box, so it holds at any scale: x 30 in a box
        // that starts at 10 and is 40 wide gives 0.5.
        entry.pivotX = (pivot[0] - left) / width;
        entry.pivotY = (pivot[1] - top) / height;
    }

    const float usual = std::max(width, height) <= SmallDrawing ? 2 : 1;
    // A data-scale on the symbol goes before one on the root, and that before the usual scale.
    // Without either, a drawing of 100 by 50 gets an area of 200 by 100, while one 161 wide stays
    // at 161.
    const float scale =
        node.attribute("data-scale").as_float(file.Root().attribute("data-scale").as_float(usual));
    entry.area.width = static_cast<int>(std::ceil(width * scale));
    entry.area.height = static_cast<int>(std::ceil(height * scale));
    if (entry.area.IsEmpty() || std::max(entry.area.width, entry.area.height) > LargestDrawing) {
        file.Fail(node, "a sprite is at most 4080 pixels a side: split it or lower data-scale");
    }
    return entry;
}

std::list<SvgFile> ReadFiles(Bake& bake) {
    // A list builds each file in place and does not move it later, so the composer can keep
    // pointers to files.
    std::list<SvgFile> files;
    for (const Path& path : bake.Sources(".svg")) {
        std::string name = bake.NameOf(Path(path).replace_extension());
        // The slash put in front lets an art folder at the very top match too, while a folder
        // called "smart" does not.
        if (("/" + name).find("/art/") == std::string::npos) continue;
        bake.Try([&] { files.emplace_back(path, std::move(name)); });
    }
    return files;
}

}  // namespace

std::vector<Drawing> ReadDrawings(Bake& bake) {
    const std::list<SvgFile> files = ReadFiles(bake);
    const auto found = std::ranges::find(files, PaletteName, &SvgFile::name);
    const SvgFile* palette = found == files.end() ? nullptr : &*found;

    std::vector<Drawing> drawings;
    auto add = [&](const SvgFile& file, pugi::xml_node node, const std::string& name) {
        bake.Try([&] {
            engine::SpriteEntry entry = Describe(file, node, name);
            std::string svg = SvgComposer(files, palette).Compose(file, node);
            const std::string folder = Path(file.name).parent_path().generic_string();
            const char* filePage = file.Root().attribute("data-page").as_string(folder.c_str());
            std::string group = node.attribute("data-page").as_string(filePage);
            const bool isReady = file.Root().attribute("data-ready").as_bool();
            drawings.push_back({file.path, file.LineOf(node), std::move(group), isReady,
                                std::move(svg), std::move(entry)});
        });
    };
    for (const SvgFile& file : files) {
        if (&file == palette) continue;
        // Only symbols directly under the root count as sprites. A file without them is a single
        // drawing under its own name.
        if (!file.Root().child("symbol")) add(file, file.Root(), file.name);
        for (pugi::xml_node symbol : file.Root().children("symbol")) {
            add(file, symbol, file.name + "/" + symbol.attribute("id").value());
        }
    }
    return drawings;
}

engine::Bitmap RenderSvg(const std::string& svg, int width, int height) {
    engine::Bitmap bitmap(width, height);
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (handle) {
        // Cairo draws straight into the bitmap's pixels, in rows of four bytes a pixel without
        // padding, so the surface has to go before the bitmap is returned.
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(bitmap.pixels.data()), CAIRO_FORMAT_ARGB32, width,
            height, width * 4);
        cairo_t* context = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        rsvg_handle_render_document(handle, context, &viewport, &error);
        cairo_destroy(context);
        cairo_surface_destroy(surface);
        g_object_unref(handle);
    }
    if (error) {
        // The message belongs to the GError, so it is copied before that is freed.
        const std::string reason = error->message;
        g_error_free(error);
        throw std::runtime_error(reason);
    }
    return bitmap;
}

engine::Bitmap Render(const Drawing& drawing, int width, int height) {
    try {
        return RenderSvg(drawing.svg, width, height);
    } catch (const std::runtime_error& error) {
        throw ContentError(drawing.file, drawing.line, error.what());
    }
}

}  // namespace corvane::bake
