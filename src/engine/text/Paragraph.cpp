/*
 * Turns a parsed rich text into a flat list of shaped glyphs, then cuts that list into lines. The
 * constructor parses, shapes and marks the breaks in that order, since the marks are written onto
 * the finished glyphs. Breaking only reads the result, so one paragraph can be wrapped at many
 * widths without being shaped again. Glyphs refer to characters by their index in the text, and
 * lengths are at full font size. The break locale and the ICU iterator are statics shared by all
 * paragraphs.
 */
#include "engine/text/Paragraph.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>

namespace corvane::engine {

namespace {

constexpr char32_t kJoiner = U'\u200D';
constexpr char32_t kAsEmoji = U'\uFE0F';
/// Rounding must not wrap a text that was given exactly the room it asked for.
constexpr float kSlack = 0.05f;

// True for a joiner, the character after a joiner, and a combining mark. In an emoji, U+200D and a
// second emoji, the last two both cling, so `Shape` keeps the three in one run.
bool ClingsToPrevious(std::u32string_view text, int at) {
    return at > 0 && (text[at] == kJoiner || text[at - 1] == kJoiner ||
                      u_hasBinaryProperty(text[at], UCHAR_GRAPHEME_EXTEND));
}

/// Letters of the scripts in which a line is written in one face: a title font with kana but
/// no kanji must not lend its kana to a word whose kanji come from another face.
bool IsOneFaceScript(char32_t character) {
    UErrorCode status = U_ZERO_ERROR;
    switch (uscript_getScript(character, &status)) {
        case USCRIPT_HAN:
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_HANGUL: return true;
        default: break;
    }
    // Their punctuation, the long-vowel mark and full-width forms.
    return (character >= 0x3000 && character <= 0x30FF) ||
           (character >= 0xFF00 && character <= 0xFFEF);
}

/// A full-width stop, comma or mark that is drawn with its own blank half: a space after it only
/// lets the line break there, and takes no room.
bool IsWideMark(char32_t character) {
    return character == U'\u3001' || character == U'\u3002' || character == U'\uFF01' ||
           character == U'\uFF1F';
}

std::string& LineBreakLocale() {
    static std::string locale = "en";
    return locale;
}

// The second test catches characters that are plain text by default: U+2764 counts as an emoji
// only when U+FE0F follows it.
bool IsEmoji(std::u32string_view text, int at) {
    return u_hasBinaryProperty(text[at], UCHAR_EMOJI_PRESENTATION) ||
           (at + 1 < std::ssize(text) && text[at + 1] == kAsEmoji);
}

}  // namespace

Paragraph::Paragraph(std::string_view source, const TextStyle& style)
    : text(RichText::Parse(source, style)), fontSize(style.fontSize) {
    for (const RichText::Look& look : text.looks) {
        if (look.material) outline = std::max(outline, look.material->outline * look.size);
    }
    // One character for one, so that the look indices still match. It must come before `Shape`,
    // which gives control characters no face and so no width.
    std::ranges::replace(text.characters, U'\t', U' ');
    Shape();
    MarkBreaks();
}

void Paragraph::Shape() {
    const std::u32string_view characters = text.characters;
    const int count = static_cast<int>(characters.size());
    const Face* runFace = nullptr;
    int runStart = 0;
    const Face* stretchFace = nullptr;  // of the stretch of such letters that `at` is in
    int stretchEnd = 0;
    for (int at = 0; at < count; ++at) {
        const RichText::Look& look = text.LookAt(at);
        const Face* face = nullptr;
        if (at >= stretchEnd) stretchFace = nullptr;
        // At the start of a stretch of such letters in one look, one face is sought for all of
        // them. If there is none, each letter falls back to a face of its own below.
        if (!look.picture && IsOneFaceScript(characters[at]) && at >= stretchEnd) {
            stretchEnd = at;
            while (stretchEnd < count && IsOneFaceScript(characters[stretchEnd]) &&
                   text.lookIndices[stretchEnd] == text.lookIndices[at])
                ++stretchEnd;
            stretchFace = Font::Named(look.font).FaceForAll(characters.substr(at, stretchEnd - at));
        }
        if (!look.picture && !u_iscntrl(characters[at])) {
            if (stretchFace) face = stretchFace;
            if (!face && IsEmoji(characters, at)) face = Font::Emoji();
            if (!face) face = Font::Named(look.font).FaceFor(characters[at]);
        }
        // A clinging character stays in the face of the letter before it, even if the font would
        // choose another, as shaping could not join them across two runs.
        if (runFace && ClingsToPrevious(characters, at) && characters[at] != U'\n') face = runFace;
        // A null face never continues a run, so each picture and control character becomes a run
        // of its own. `AddRun` relies on this: without a face it looks at the first character
        // only.
        if (face && face == runFace && text.lookIndices[at] == text.lookIndices[runStart]) continue;
        AddRun(runFace, runStart, at);
        runFace = face;
        runStart = at;
    }
    AddRun(runFace, runStart, count);
}

void Paragraph::AddRun(const Face* face, int first, int end) {
    // Empty for the first character of a text, when no run has been started yet, and for an empty
    // text.
    if (first == end) return;
    const RichText::Look& look = text.LookAt(first);
    if (!face) {
        const Vec2 size = look.picture ? look.picture->Size() : Vec2{0, 1};
        // The width follows the picture's proportions: one twice as wide as high takes 1.15 * 2 +
        // 2 * 0.06 = 2.42 font sizes, or 48.4 at size 20.
        const float width = look.picture ? kPictureHeight * size.x / size.y + 2 * kPictureGap : 0;
        glyphs.push_back({.character = first,
                          .advance = width * look.size,
                          .endsLine = text.characters[first] == U'\n'});
        return;
    }
    const float extra = look.isBold ? 2 * kBoldGrowth : 0;
    for (const Face::ShapedGlyph& shaped : face->Shape(text.characters, first, end - first)) {
        const int at = shaped.character;
        const bool isSpace = u_isWhitespace(text.characters[at]) != 0;
        const bool isFree = isSpace && at > 0 && IsWideMark(text.characters[at - 1]);
        // Glyphs without an advance, such as combining marks, do not get the extra width of bold,
        // which would push the next letter away.
        glyphs.push_back(
            {.face = face,
             .id = shaped.id,
             .character = at,
             .advance = shaped.advance > 0 && !isFree ? (shaped.advance + extra) * look.size : 0,
             .offset = shaped.offset * look.size,
             .isSpace = isSpace});
    }
}

void Paragraph::MarkBreaks() {
    UErrorCode status = U_ZERO_ERROR;
    static std::string openLocale;
    static UBreakIterator* breaks = nullptr;
    // The iterator is kept for the next paragraph and opened again only when the locale has
    // changed. If opening fails, no glyph is marked, and the next paragraph tries again.
    if (!breaks || openLocale != LineBreakLocale()) {
        if (breaks) ubrk_close(breaks);
        openLocale = LineBreakLocale();
        breaks = ubrk_open(UBRK_LINE, openLocale.c_str(), nullptr, 0, &status);
    }
    if (!breaks || glyphs.size() < 2) return;
    // "@lw=keepall" keeps words whole, as Korean is set: a line breaks at the spaces and the
    // punctuation between words, never between two of a word's letters.
    const bool keepsWords = openLocale.find("lw=keepall") != std::string::npos;
    const auto utf16 = icu::UnicodeString::fromUTF32(
        reinterpret_cast<const UChar32*>(text.characters.data()), std::ssize(text.characters));
    ubrk_setText(breaks, utf16.getBuffer(), utf16.length(), &status);
    int character = 0;
    int offset = 0;
    // ICU counts in UTF-16 units, glyphs in whole characters, so the two positions move together:
    // in U+1F600, a space and "a", the "a" is character 2 at offset 3. Of several glyphs for one
    // character only the first can be marked, and those of character 0 never are.
    for (Glyph& glyph : glyphs) {
        if (glyph.character == character) continue;
        offset = utf16.moveIndex32(offset, glyph.character - character);
        character = glyph.character;
        glyph.mayStartLine =
            ubrk_isBoundary(breaks, offset) &&
            !(keepsWords && character > 0 && u_isalnum(text.characters[character - 1]) &&
              u_isalnum(text.characters[character]));
    }
}

void Paragraph::SetLineBreakLocale(std::string locale) { LineBreakLocale() = std::move(locale); }

// Fills each line as far as it goes, in one pass. The lines follow each other without gaps and
// cover every glyph, and there is at least one, even for an empty text or after a final line end.
std::vector<Paragraph::Line> Paragraph::Break(float width, bool splitsWords) const {
    std::vector<Line> lines;
    const int count = static_cast<int>(glyphs.size());
    int first = 0;
    int lastBreak = 0;
    float x = 0;
    for (int at = 0; at < count; ++at) {
        const Glyph& glyph = glyphs[at];
        if (glyph.mayStartLine) lastBreak = at;
        x += glyph.advance;
        // Spaces and glyphs without width never force a break; they hang over the edge.
        const bool sticksOut = x > width + kSlack && !glyph.isSpace && glyph.advance > 0;
        int next = first;
        if (glyph.endsLine) {
            next = at + 1;
        } else if (sticksOut) {
            // With advances of 10, a width of 25 and no break allowed, the third glyph reaches 30,
            // so a split puts two on the line. If `at` is itself the first glyph, nothing is cut,
            // so a line always holds at least one.
            next = lastBreak > first ? lastBreak : splitsWords ? at : first;
        }
        if (next == first) continue;
        lines.push_back(MeasureLine(first, next));
        first = lastBreak = next;
        // The loop's increment leads back to `next`, so glyphs carried over from the old line are
        // measured again from zero.
        at = next - 1;
        x = 0;
    }
    lines.push_back(MeasureLine(first, count));
    return lines;
}

Paragraph::Line Paragraph::MeasureLine(int first, int end) const {
    Line line{first, end, 0, first == end ? fontSize : 0};
    float x = 0;
    for (int at = first; at < end; ++at) {
        x += glyphs[at].advance;
        // The width is taken only at visible glyphs: spaces between words count once a letter
        // follows, those at the end do not.
        if (!glyphs[at].isSpace && !glyphs[at].endsLine) line.width = x;
        line.size = std::max(line.size, text.LookAt(glyphs[at].character).size);
    }
    return line;
}

}  // namespace corvane::engine
