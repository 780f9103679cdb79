#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/support/Geometry.h"

struct FT_FaceRec_;
struct hb_font_t;

namespace corvane::engine {

/// One font, found by its family and style. Lengths are fractions of the font size.
class Face {
public:
    struct ShapedGlyph {
        unsigned id;
        int character;  ///< the first that it stands for
        float advance;
        Vec2 offset;
    };
    struct Picture {
        Bitmap pixels;  ///< white, unless the face has colours of its own
        Vec2 corner;    ///< its top left from the pen, in its own pixels
        float pixelSize = 1;
    };

    /// Opens a font once, by a fontconfig name such as "Noto Sans:style=Bold"; null, with a
    /// warning, if the system has no font of that family.
    static Face* Open(const std::string& name);
    /// Reads the system's list of fonts, as the first `Open` would: on another thread, before
    /// the first face is opened.
    static void ReadFontList();

    bool Has(char32_t character) const;
    bool IsColored() const;
    /// Shapes `count` characters from `first` on.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, int first, int count) const;
    /// A face of ready-made pictures answers with its own size.
    Picture Render(unsigned glyph, int pixelSize) const;

private:
    FT_FaceRec_* face = nullptr;
    hb_font_t* shaper = nullptr;
};

/// A named font with its fallbacks.
class Font {
public:
    /// An unknown name gives the body font.
    static const Font& Named(const std::string& name);
    static Face* Emoji();

    /// The first face that has the character, or else the first of all; null if none opens.
    Face* FaceFor(char32_t character) const;
    /// The first face that has every one of the characters; null if none has.
    Face* FaceForAll(std::u32string_view characters) const;

private:
    std::vector<std::string> files;
};

}  // namespace corvane::engine
