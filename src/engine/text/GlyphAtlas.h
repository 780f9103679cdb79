#pragma once

#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace corvane::engine {

/// The letters drawn so far, on pages shared by all texts.
class GlyphAtlas {
public:
    struct Glyph {
        Texture* page = nullptr;  ///< null for a glyph with nothing to show
        Rect uv;
        Rect bounds;  ///< from the pen, in fractions of the font size
    };

    /// A glyph that is sharp at `pixelSize`, grown on all sides by a fraction of the font size.
    static const Glyph& Get(const Face& face, unsigned id, float pixelSize, float growth);
    /// A patch of plain white beside the letters.
    static const Glyph& Solid();
    /// Changes, between frames, when full pages are wiped: earlier glyphs are then gone.
    static unsigned Generation();
};

}  // namespace corvane::engine
