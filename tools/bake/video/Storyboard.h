#pragma once

#include <cairo.h>

#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "../art/Drawing.h"
#include "engine/animation/Curve.h"

namespace corvane::bake {

/// A `.video.xml` file: nested layers of the game's art, moved by the curves that clips use.
class Storyboard {
public:
    /// Throws `ContentError`. The drawings must outlive it.
    Storyboard(const Path& file, const std::vector<Drawing>& drawings);

    float Length() const { return length; }
    /// Changes when the file or any drawing in it does.
    const std::string& Key() const { return key; }

    /// Renders the drawings; call it once before `Paint`.
    void Prepare();
    /// Paints the 1920x1080 design at this time. It can run on several threads at once.
    engine::Bitmap Paint(float time, int width, int height) const;

private:
    struct Layer {
        const Drawing* drawing = nullptr;
        float start = 0;  ///< its curves and children count time from here
        engine::Curve x, y, scale, rotate, alpha;
        std::vector<Layer> children;
    };

    Layer ReadLayer(pugi::xml_node element, const std::vector<Drawing>& drawings);
    void Paint(const Layer& layer, float time, float alpha, cairo_t* canvas) const;

    Path file;
    std::string text;
    std::string key;
    float length = 0;
    Layer root;
    std::map<const Drawing*, engine::Bitmap> pictures;
};

}  // namespace corvane::bake
