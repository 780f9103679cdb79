/*
 * Turns an XML tree of layers into a tree of `Layer` and paints it with cairo at a given time. The
 * constructor reads and checks the file and folds the art it uses into the key; `Prepare` then
 * fills `pictures`, and the const `Paint` only reads them, which is what lets threads share one
 * storyboard. Time, alpha and matrix pass down from parent to child.
 */
#include "Storyboard.h"

#include <algorithm>
#include <numbers>

namespace corvane::bake {

namespace {

constexpr double kDesignHeight = 1080;
constexpr std::uint32_t kBlack = 0xff000000;

// The surface borrows the bitmap's pixels, so the bitmap must outlive it. The cast is there
// because cairo takes a mutable pointer even for a surface that is only read, as in
// `PaintPicture`.
cairo_surface_t* SurfaceOver(const engine::Bitmap& bitmap) {
    auto* bytes =
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data()));
    return cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, bitmap.width,
                                               bitmap.height, bitmap.width * 4);
}

// Puts the pivot on the layer's origin: 200 wide with a pivot of 0.5 starts 100 to the left. The
// shift comes before the scale because it is in the entry's units, not in picture pixels.
void PaintPicture(const engine::SpriteEntry& entry, const engine::Bitmap& picture, float alpha,
                  cairo_t* canvas) {
    cairo_surface_t* surface = SurfaceOver(picture);
    cairo_save(canvas);
    cairo_translate(canvas, -entry.width * entry.pivotX, -entry.height * entry.pivotY);
    cairo_scale(canvas, entry.width / picture.width, entry.height / picture.height);
    cairo_set_source_surface(canvas, surface, 0, 0);
    // The filter belongs to the pattern that the line above has just made, so it must be set after
    // it.
    cairo_pattern_set_filter(cairo_get_source(canvas), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(canvas, alpha);
    cairo_restore(canvas);
    cairo_surface_destroy(surface);
}

}  // namespace

// `key` hashes `text`, which works because the header declares `text` first.
Storyboard::Storyboard(const Path& path, const std::vector<Drawing>& drawings)
    : file(path), text(ReadBytes(path)), key(HashOf({text})) {
    pugi::xml_document document;
    if (const auto result = document.load_string(text.c_str()); !result) {
        const auto line = std::count(text.begin(), text.begin() + result.offset, '\n') + 1;
        throw ContentError(file, static_cast<int>(line), result.description());
    }
    length = document.document_element().attribute("length").as_float();
    // A missing or unreadable length reads as 0 and ends here too. `ReadLayer` needs the length
    // for its curves, so it comes after.
    if (length <= 0) throw ContentError(file, 1, "A video needs a length in seconds");
    root = ReadLayer(document.document_element(), drawings);
}

Storyboard::Layer Storyboard::ReadLayer(pugi::xml_node element,
                                        const std::vector<Drawing>& drawings) {
    Layer layer;
    try {
        layer.start = element.attribute("start").as_float();
        const auto curve = [&](const char* name, const char* rest) {
            return engine::Curve(element.attribute(name).as_string(rest), length - layer.start);
        };
        layer.x = curve("x", "0");
        layer.y = curve("y", "0");
        layer.scale = curve("scale", "1");
        layer.rotate = curve("rotate", "0");
        layer.alpha = curve("alpha", "1");
        if (const std::string name = element.attribute("sprite").value(); !name.empty()) {
            const auto found = std::ranges::find_if(drawings, [&](const Drawing& drawing) {
                // The slashes make whole path parts match: "tree" finds "forest/tree" but not
                // "appletree". The first match wins.
                return ("/" + drawing.entry.name).ends_with("/" + name);
            });
            if (found == drawings.end()) throw std::invalid_argument("There is no picture " + name);
            // This points into the caller's vector, which must not be resized while the storyboard
            // lives.
            layer.drawing = &*found;
            // Makes an empty entry for `Prepare` to fill; layers with the same drawing share it.
            pictures[layer.drawing];
            key = HashOf({key, found->svg});
        }
    } catch (const std::invalid_argument& error) {
        const auto line = std::count(text.begin(), text.begin() + element.offset_debug(), '\n') + 1;
        throw ContentError(file, static_cast<int>(line), error.what());
    }
    // Outside the `try`, so an error in a child keeps the child's own line number.
    for (const pugi::xml_node child : element.children("Layer")) {
        layer.children.push_back(ReadLayer(child, drawings));
    }
    return layer;
}

void Storyboard::Prepare() {
    for (auto& [drawing, picture] : pictures) {
        picture = Render(*drawing, drawing->entry.area.width, drawing->entry.area.height);
    }
}

engine::Bitmap Storyboard::Paint(float time, int width, int height) const {
    engine::Bitmap frame(width, height, kBlack);
    cairo_surface_t* surface = SurfaceOver(frame);
    cairo_t* canvas = cairo_create(surface);
    cairo_translate(canvas, width / 2.0, height / 2.0);
    // Both axes scale by the height, so nothing is stretched: at 1280x720 the factor is 2/3 and
    // 1920 design units fit across.
    cairo_scale(canvas, height / kDesignHeight, height / kDesignHeight);
    Paint(root, time, 1, canvas);
    cairo_destroy(canvas);
    cairo_surface_destroy(surface);
    return frame;
}

void Storyboard::Paint(const Layer& layer, float time, float alpha, cairo_t* canvas) const {
    constexpr float kSmallestScale = 0.01f;  // cairo gives up for good on a flat matrix
    time -= layer.start;
    alpha *= layer.alpha.At(time)[0];
    const engine::Curve::Numbers scale = layer.scale.At(time);
    // Returning before `cairo_save` keeps saves and restores paired, and hides the children as
    // well. Negative scales pass, so a layer can be mirrored; 0.05 by 0.1 is 0.005 and is skipped.
    if (time < 0 || alpha <= 0 || std::abs(scale[0] * scale[1]) < kSmallestScale) return;

    cairo_save(canvas);
    cairo_translate(canvas, layer.x.At(time)[0], layer.y.At(time)[0]);
    cairo_rotate(canvas, layer.rotate.At(time)[0] * std::numbers::pi / 180);
    cairo_scale(canvas, scale[0], scale[1]);
    if (layer.drawing)
        PaintPicture(layer.drawing->entry, pictures.at(layer.drawing), alpha, canvas);
    // Children go over their parent's picture, and later ones over earlier ones.
    for (const Layer& child : layer.children) Paint(child, time, alpha, canvas);
    cairo_restore(canvas);
}

}  // namespace corvane::bake
