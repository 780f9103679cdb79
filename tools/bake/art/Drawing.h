#pragma once

#include <string>
#include <vector>

#include "../Bake.h"
#include "engine/render/SpriteIndex.h"

namespace corvane::bake {

/// One sprite to be: an SVG document that stands alone, with all that it borrows copied in.
struct Drawing {
    Path file;
    int line = 0;
    /// Drawings of one group share pages: those of an art folder, unless its files say otherwise.
    std::string group;
    /// Its page is also baked ready to draw, for the first picture (`data-ready` on the root).
    bool isReady = false;
    std::string svg;
    engine::SpriteEntry entry;  ///< Not yet on a page: only the size of its area is set.
};

/// Every drawing under the content's art folders. Faulty ones are reported and left out.
std::vector<Drawing> ReadDrawings(Bake& bake);

/// Renders an SVG document, stretched to the given size.
engine::Bitmap RenderSvg(const std::string& svg, int width, int height);
engine::Bitmap Render(const Drawing& drawing, int width, int height);

}  // namespace corvane::bake
