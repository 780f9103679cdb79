#pragma once

#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace corvane::engine {

/// A rich text as glyphs, at its full size, which can be broken into lines of any width.
class Paragraph {
public:
    // Fractions of the font size. They are the same for every font, so that capitals sit in the
    // middle of their line whatever they fall back on.
    static constexpr float kCapHeight = 0.72f;
    static constexpr float kLineHeight = 1.16f;
    static constexpr float kAscent = (kLineHeight + kCapHeight) / 2;
    static constexpr float kPictureHeight = 1.15f;
    static constexpr float kPictureGap = 0.06f;
    static constexpr float kBoldGrowth = 0.018f;

    struct Glyph {
        const Face* face = nullptr;  ///< null for a picture or the end of a line
        unsigned id = 0;
        int character = 0;
        float advance = 0;
        Vec2 offset{0, 0};
        bool mayStartLine = false;
        bool isSpace = false;
        bool endsLine = false;
    };
    struct Line {
        int first = 0;
        int end = 0;
        float width = 0;  ///< without the spaces at its end
        float size = 0;   ///< of its largest letter
    };

    Paragraph() = default;
    Paragraph(std::string_view source, const TextStyle& style);

    /// A word wider than `width` sticks out, unless it may be split.
    std::vector<Line> Break(float width, bool splitsWords) const;

    /// The language whose rules say where lines may break, as a locale: "de", or "ja@lw=phrase"
    /// to keep Japanese phrases whole. Paragraphs made afterwards follow it.
    static void SetLineBreakLocale(std::string locale);

    RichText text;
    std::vector<Glyph> glyphs;
    /// How far outlines reach beyond the letters.
    float outline = 0;

private:
    void Shape();
    void AddRun(const Face* face, int first, int end);
    void MarkBreaks();
    Line MeasureLine(int first, int end) const;

    float fontSize = 0;
};

}  // namespace corvane::engine
