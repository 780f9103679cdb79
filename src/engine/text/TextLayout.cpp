/*
 * Fits a paragraph into a box, shrinking it if it must, and draws it as textured quads. Setting a
 * text arranges its glyphs into placements; the quads are built from these only when they are
 * needed, and a drawing is recorded so that it can be replayed. Each stage has its own key: the
 * layout depends on text, style and box, the mesh on screen scale and atlas generation, and the
 * recording on mesh, visible characters and position. Placements and quads are measured from the
 * box's corner, with y growing downwards, and only drawing adds the position on screen.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/support/FrameCosts.h"
#include "engine/support/Strings.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Paragraph.h"

namespace corvane::engine {

namespace {

using Lines = std::vector<Paragraph::Line>;

constexpr float kNoLimit = std::numeric_limits<float>::infinity();
constexpr int kShrinkSteps = 7;
constexpr float kSlack = 0.1f;
// Fractions of the font size.
constexpr float kUnderlineDrop = 0.12f;
constexpr float kUnderlineThickness = 0.075f;

// At full size, before any shrinking. Two lines of size 20 with a spacing of 1.5 are 23.2 + 34.8 =
// 58 high, as the spacing does not apply to the first. A text without width gets no room for an
// outline either.
Vec2 SizeOf(const Lines& lines, const Paragraph& paragraph, const TextStyle& style) {
    Vec2 size{0, 0};
    for (const Paragraph::Line& line : lines) {
        size.x = std::max(size.x, line.width);
        const float spacing = &line == &lines.front() ? 1 : style.lineSpacing;
        size.y += line.size * Paragraph::kLineHeight * spacing;
    }
    if (size.x > 0) size.x += 2 * paragraph.outline;
    return size;
}

/// Wraps at a width that includes the outline.
Lines Wrap(const Paragraph& paragraph, const TextStyle& style, float width, bool splitsWords) {
    // A width of zero or less means no limit, which is also how `FitsAt` treats the sides of the
    // box.
    const bool wraps = style.wrap && width > 0;
    return paragraph.Break(wraps ? width - 2 * paragraph.outline : kNoLimit, splitsWords);
}

/// The parts of a letter, from back to front.
enum class Layer { Shadow, Outline, Fill };

// The character is kept so that `Draw` can leave out letters that are not to be seen yet.
struct Quad {
    Texture* texture;
    Rect rect;
    Rect uv;
    Color top;
    Color bottom;
    int character;
};

/// Where a glyph ended up.
struct Placement {
    // The pen stands on the baseline. The cell spans the full height of the line and serves to
    // find links and carets.
    Vec2 pen;
    Rect cell;
};

}  // namespace

struct TextLayout::Data {
    // Instead of shaping the text at a smaller size, it widens the box: at a trial of 0.5, a box
    // of 200 wraps at 400 and the result is halved. Words may not be split here, so a long word
    // shrinks the text first.
    bool FitsAt(float trial) const {
        const Lines trialLines = Wrap(paragraph, style, box.x / trial, false);
        Vec2 size = SizeOf(trialLines, paragraph, style);
        // The air above the first line and below the last may stick out.
        size.y -= trialLines.front().size * (Paragraph::kLineHeight - 1);
        // The slack keeps a text from shrinking when its box is too small only by a rounding
        // error.
        size = size * trial - kSlack;
        return (box.x <= 0 || size.x <= box.x) && (box.y <= 0 || size.y <= box.y);
    }

    float BestScale() const {
        if (FitsAt(1)) return 1;
        // The smallest scale allowed. A minimum above the font size is cut to 1, so that the text
        // does not shrink at all.
        float low = std::clamp(style.minFontSize / style.fontSize, 0.01f, 1.f);
        float high = 1;
        // `high` is always a scale that did not fit. From a range of 0.5 to 1, seven halvings
        // leave a gap of about 0.004.
        for (int step = 0; step < kShrinkSteps; ++step) {
            const float middle = (low + high) / 2;
            (FitsAt(middle) ? low : high) = middle;
        }
        // Either a scale that fitted or the untested minimum, at which the text may still stick
        // out of its box.
        return low;
    }

    void Arrange() {
        scale = BestScale();
        // Now words may be split, which happens only to those too wide for the box even at the
        // chosen scale.
        lines = Wrap(paragraph, style, box.x / scale, true);
        const Vec2 size = SizeOf(lines, paragraph, style) * scale;
        // Alignments numbered 0, 1 and 2 become shares of 0, 0.5 and 1 of the free room, so the
        // order of those enums matters here.
        const Vec2 share =
            Vec2(static_cast<int>(style.align), static_cast<int>(style.verticalAlign)) / 2.f;
        // In a box of 100, a centred text of 60 starts at 20. A side of zero or less counts as 0,
        // so there the text is centred on the origin and starts at -30.
        const Vec2 corner = (glm::max(box, 0.f) - size) * share;
        bounds = Rect::FromCorners(corner, corner + size);

        placements.clear();
        float bottom = corner.y;
        for (const Paragraph::Line& line : lines) {
            const float height = line.size * scale * Paragraph::kLineHeight;
            // Spacing moves the bottom of the line but not its height, so the extra room lies
            // above the line.
            bottom += height * (&line == &lines.front() ? 1 : style.lineSpacing);
            const float margin = size.x > 0 ? paragraph.outline * scale : 0;
            // Each line is aligned within the text's bounds, inside the outline. An ascent of 0.94
            // in a line height of 1.16 leaves 0.22 both above the capitals and below the baseline.
            Vec2 pen{corner.x + margin + (size.x - 2 * margin - line.width * scale) * share.x,
                     bottom - height + line.size * scale * Paragraph::kAscent};
            for (int at = line.first; at < line.end; ++at) {
                const float advance = paragraph.glyphs[at].advance * scale;
                placements.push_back({pen, {pen.x, bottom - height, advance, height}});
                pen.x += advance;
            }
            // Every line overwrites it, so the caret after the last line remains.
            endCaret = {pen.x, bottom - height, 0, height};
        }
        // Marks the quads as out of date, or `ReadyMesh` would keep those of the old placements.
        meshScreenScale = 0;
    }

    void BuildMesh() {
        // Makes the key of the last drawing differ, so that `Draw` cannot replay the old quads.
        ++meshCount;
        meshScreenScale = Screen::Scale();
        // Read before any letter is fetched: should the pages be wiped during the build, the
        // numbers differ and the next `ReadyMesh` builds again.
        meshGeneration = GlyphAtlas::Generation();
        quads.clear();
        // One pass over the whole text for each layer, so that the shadow or outline of a letter
        // never covers the fill of its neighbour.
        for (const Layer layer : {Layer::Shadow, Layer::Outline, Layer::Fill}) {
            for (std::size_t at = 0; at < placements.size(); ++at) AddLetter(at, layer);
        }
        for (std::size_t at = 0; at < placements.size(); ++at) AddPicture(at);
        GatherLetters();
    }

    /// Letters from two glyph pages would take turns in the draw list, and each turn is a call. So
    /// they all move to the newest page, unless some do not fit: half moved, they would take more.
    void GatherLetters() {
        if (PagesOf(quads) <= 1) return;
        // Works on a copy, so that the quads stay untouched if some letter cannot move.
        std::vector<Quad> gathered = quads;
        for (Quad& quad : gathered) {
            if (quad.uv.width <= 0) continue;
            const GlyphAtlas::Glyph glyph = GlyphAtlas::OnNewestPage({quad.texture, quad.uv, {}});
            quad.texture = glyph.page;
            quad.uv = glyph.uv;
        }
        if (PagesOf(gathered) == 1) quads = std::move(gathered);
    }

    // The span from the oldest to the newest page, not a true count: pages 0 and 2 give 3. That is
    // enough for `GatherLetters`, which only asks whether it is 1.
    static int PagesOf(const std::vector<Quad>& letters) {
        int oldest = std::numeric_limits<int>::max();
        int newest = -1;
        for (const Quad& quad : letters) {
            const int page = GlyphAtlas::PageOf(quad.texture);
            if (page < 0) continue;
            oldest = std::min(oldest, page);
            newest = std::max(newest, page);
        }
        return newest < 0 ? 0 : newest - oldest + 1;
    }

    void AddLetter(std::size_t at, Layer layer) {
        static const TextMaterial& plain = *new TextMaterial;
        const Paragraph::Glyph& glyph = paragraph.glyphs[at];
        const RichText::Look& look = paragraph.text.LookAt(glyph.character);
        const TextMaterial& material = look.material ? *look.material : plain;
        // Pictures and line ends have no face and are not letters. Coloured glyphs are drawn in
        // the fill layer only.
        if (!glyph.face || (layer != Layer::Fill && glyph.face->IsColored())) return;
        if (layer == Layer::Shadow && material.shadow == Vec2{0, 0}) return;
        if (layer == Layer::Outline && material.outline <= 0) return;

        const float size = look.size * scale;
        // The offset already includes the look's size, so only the scale is applied. The rise is
        // subtracted because y grows downwards.
        Vec2 pen = placements[at].pen + (glyph.offset - Vec2{0, look.rise}) * scale;
        if (layer == Layer::Shadow) pen += material.shadow * size;
        // The shadow layer takes the outline's growth too, so an outlined letter casts a shadow of
        // its full shape.
        const float outline = layer == Layer::Fill ? 0 : material.outline;
        const bool isBold = look.isBold && !glyph.face->IsColored();
        auto colorAt = [&](float y) {
            const Color opacity = Color().WithAlpha(look.color.a);
            if (layer == Layer::Shadow) return material.shadowColor * opacity;
            if (layer == Layer::Outline) return material.outlineColor * opacity;
            if (glyph.face->IsColored()) return opacity;
            // The gradient runs over the height of the capitals: y = -0.72 gives depth 0 and the
            // top colour, the baseline gives 1 and the bottom colour. Parts above or below keep
            // the colour of the nearer end.
            const float depth = std::clamp(1 + y / Paragraph::kCapHeight, 0.f, 1.f);
            return Lerp(material.top, material.bottom, depth) * look.color;
        };
        auto add = [&](const GlyphAtlas::Glyph& image, const Rect& ems) {
            if (!image.page) return;
            quads.push_back({image.page,
                             Rect::FromCorners(pen + ems.Min() * size, pen + ems.Max() * size),
                             image.uv, colorAt(ems.y), colorAt(ems.Bottom()), glyph.character});
        };

        // Asked for in screen pixels, so that the letter is sharp at the current scale; this is
        // why a new screen scale needs a new mesh.
        const GlyphAtlas::Glyph& image =
            GlyphAtlas::Get(*glyph.face, glyph.id, size * meshScreenScale,
                            outline + (isBold ? Paragraph::kBoldGrowth : 0));
        add(image, image.bounds);
        if (!look.isUnderlined) return;
        // Each glyph draws its own piece of the line, as long as its advance, so the pieces join
        // up. A space shows no image but still gets its piece.
        const Rect bar{0, kUnderlineDrop, glyph.advance / look.size, kUnderlineThickness};
        // Negative, so that shrinking widens the bar: an outline of 0.1 makes the thickness of
        // 0.075 into 0.175.
        const float rim = -outline / 2;
        add(GlyphAtlas::Solid(), Insets{rim, rim, rim, rim}.Shrink(bar));
    }

    void AddPicture(std::size_t at) {
        const int character = paragraph.glyphs[at].character;
        const RichText::Look& look = paragraph.text.LookAt(character);
        if (!look.picture) return;
        const float size = look.size * scale;
        // Centred on the middle of the capitals, not of the line. The cell is wider than the
        // picture by the gaps, so these are equal on both sides.
        const Vec2 centre{
            placements[at].cell.Center().x,
            placements[at].pen.y - size * Paragraph::kCapHeight / 2 - look.rise * scale};
        // A picture of 64 by 32 at size 20 becomes 46 by 23.
        const Vec2 extent =
            look.picture->Size() * (size * Paragraph::kPictureHeight / look.picture->Size().y);
        quads.push_back({&look.picture->GetTexture(),
                         Rect::Around(centre, extent),
                         look.picture->Uv(),
                         {},
                         {},
                         character});
    }

    std::string source;
    TextStyle style;
    Vec2 box{0, 0};
    bool isSet = false;
    // Below zero, all characters are drawn.
    int visibleCharacters = -1;

    Paragraph paragraph;
    std::string plainText;
    Lines lines;
    // One for each glyph of the paragraph, at the same index.
    std::vector<Placement> placements;
    Rect bounds;
    Rect endCaret;
    float scale = 1;

    std::vector<Quad> quads;
    float meshScreenScale = 0;
    unsigned meshGeneration = 0;
    /// Counts the meshes built, so that a drawing knows the one it came from.
    unsigned meshCount = 0;

    /// What the last drawing was made of, on the text's side.
    struct Drawn {
        unsigned meshCount = 0;
        int visibleCharacters = -1;
        // NaN equals nothing, so a fresh key matches no drawing and an empty recording is not
        // replayed.
        Vec2 topLeft{NAN, NAN};
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawn;
    DrawList::Recording recording;
};

TextLayout::TextLayout() : data(std::make_unique<Data>()) {}
TextLayout::~TextLayout() = default;

void TextLayout::Set(std::string_view text, const TextStyle& style, Vec2 box) {
    // `isSet` matters for an empty text in the default style, which would otherwise look unchanged
    // and never be arranged.
    const bool isSameText = data->isSet && text == data->source && style == data->style;
    if (isSameText && box == data->box) return;
    const CostScope cost("lay out text");
    // A new box alone only arranges again; the shaped glyphs are kept.
    if (!isSameText) {
        data->paragraph = Paragraph(text, style);
        data->plainText = EncodeUtf8(data->paragraph.text.characters);
        data->source = text;
        data->style = style;
        data->isSet = true;
    }
    data->box = box;
    data->Arrange();
}

// Measures at the full font size, without the shrinking that a box may cause.
Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, float width) {
    const Paragraph paragraph(text, style);
    return SizeOf(Wrap(paragraph, style, width, true), paragraph, style);
}

void TextLayout::ReadyMesh() {
    if (data->meshScreenScale != Screen::Scale() ||
        data->meshGeneration != GlyphAtlas::Generation()) {
        data->BuildMesh();
    }
}

void TextLayout::Draw(DrawList& list, Vec2 topLeft) {
    ReadyMesh();
    const Data::Drawn drawn{data->meshCount, data->visibleCharacters, topLeft};
    // A replay may be refused even for an equal key; the quads are then added and recorded again.
    if (data->drawn == drawn && list.Replay(data->recording)) return;
    const DrawList::Mark mark = list.Here();
    for (const Quad& quad : data->quads) {
        // Quads are sorted by layer, not by character, so hidden ones are skipped one by one
        // rather than ending the loop.
        if (data->visibleCharacters >= 0 && quad.character >= data->visibleCharacters) continue;
        const Rect rect = Rect::FromCorners(topLeft + quad.rect.Min(), topLeft + quad.rect.Max());
        list.AddQuad(quad.texture, rect, quad.uv, quad.top, quad.bottom);
    }
    data->drawn = drawn;
    list.Record(mark, data->recording);
}

Rect TextLayout::Bounds() const { return data->bounds; }
float TextLayout::FontSize() const { return data->style.fontSize * data->scale; }
int TextLayout::LineCount() const { return static_cast<int>(data->lines.size()); }
const std::string& TextLayout::PlainText() const { return data->plainText; }

std::string TextLayout::LinkAt(Vec2 point) const {
    for (std::size_t at = 0; at < data->placements.size(); ++at) {
        // Where cells of two lines overlap because of tight spacing, the upper line wins.
        if (!data->placements[at].cell.Contains(point)) continue;
        return data->paragraph.text.LookAt(data->paragraph.glyphs[at].character).link;
    }
    return {};
}

Rect TextLayout::CaretAt(std::size_t offset) const {
    const std::string_view before = std::string_view(data->plainText).substr(0, offset);
    // The offset is in bytes, so only bytes that begin a UTF-8 character are counted: in "é!", an
    // offset of 2 gives character 1, the "!".
    const auto character = std::ranges::count_if(before, [](char c) { return (c & 0xc0) != 0x80; });
    const auto& glyphs = data->paragraph.glyphs;
    // Needs glyphs in ascending order of character. A character without a glyph of its own, such
    // as one inside a ligature, gets the caret of the next glyph.
    const auto next = std::ranges::lower_bound(glyphs, character, {}, &Paragraph::Glyph::character);
    if (next == glyphs.end()) return data->endCaret;
    const Rect& cell = data->placements[next - glyphs.begin()].cell;
    return {cell.x, cell.y, 0, cell.height};
}

}  // namespace corvane::engine
