#pragma once

#include "engine/render/Texture.h"
#include "engine/text/Font.h"

namespace corvane::engine {

/// The letters drawn so far, on pages shared by all texts, and the small pictures made in code that
/// are drawn among them: a picture beside a text joins the text's draw call.
class GlyphAtlas {
public:
    struct Glyph {
        Texture* page = nullptr;  ///< null for a glyph with nothing to show
        Rect uv;
        Rect bounds;  ///< from the pen, in fractions of the font size
    };

    /// A glyph that is sharp at `pixelSize`, grown on all sides by a fraction of the font size.
    static const Glyph& Get(const Face& face, unsigned id, float pixelSize, float growth);
    /// Which page a texture is, counted from the oldest; -1 for one that holds no letters.
    static int PageOf(const Texture* texture);
    /// The same glyph on the newest page, copied there from an older one if it fits, so that a
    /// text can draw all its letters from one page.
    static Glyph OnNewestPage(const Glyph& glyph);
    /// A patch of plain white beside the letters.
    static const Glyph& Solid();
    /// Keeps a picture, of at most `kLargestPicture` a side, below the letters of a page, and tells
    /// how to find it. Its place is asked for each time that it is drawn, since a compaction moves
    /// it. One that finds no room on the newest page draws from a texture of its own, and if
    /// pictures have been dropped there, the next compaction gives their room back.
    static int AddPicture(Bitmap pixels);
    static const Glyph& Picture(int picture);
    static void DropPicture(int picture);
    static constexpr int kLargestPicture = 256;
    /// Changes when the pages are wiped: earlier glyphs are then gone.
    static unsigned Generation();
    /// Starts clean pages when the texts have opened more than they needed when last drawn afresh,
    /// or would have, or when a picture found no room that dropped ones took, so that the letters
    /// on show gather on as few pages as they fit, and draw in fewer calls. True if it did: every
    /// text must then be drawn again, which copies its letters from the old pages until `Tidy`.
    /// Until then, a glyph that would have opened a page shows nothing.
    static bool Compact();
    /// Once a frame, before drawing: lets go of what a compaction replaced, and sets the memory of
    /// the next page aside.
    static void Tidy();
};

}  // namespace corvane::engine
