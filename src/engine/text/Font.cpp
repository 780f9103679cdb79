/*
 * Finds font files through fontconfig, draws glyphs with FreeType and shapes text with HarfBuzz.
 * `Face::Open` keeps one entry per name, with a FreeType face and a HarfBuzz font made from the
 * same file and index, so the glyph ids that `Shape` returns are the ones `Render` takes. `Font`
 * holds only names, and opens faces in order as it searches them. Faces, fonts and the shaping
 * buffer are shared without a lock, so calls that use them must not overlap.
 */
#include "engine/text/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <hb.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include FT_FREETYPE_H

#include "engine/support/Log.h"
#include "engine/text/TextSettings.h"

namespace corvane::engine {

namespace {

FT_Library Library() {
    static FT_Library library = nullptr;
    if (!library) FT_Init_FreeType(&library);
    return library;
}

struct FontFile {
    std::string path;
    int index = 0;
};

/// What fontconfig knows of the system's fonts, read once.
FcConfig* FontList() {
    static FcConfig* const config = FcInitLoadConfigAndFonts();
    return config;
}

/// Asks fontconfig for the file of a family ("Dosis:style=ExtraBold"). A font of another family,
/// which fontconfig offers when it has none of this one, does not count.
std::optional<FontFile> FindFont(const std::string& name) {
    FcConfig* const config = FontList();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!config || !pattern) return std::nullopt;
    FcChar8* wanted = nullptr;
    // Read before the substitutions below, which may add other families to the pattern, and copied
    // because `wanted` points into it.
    const std::string family = FcPatternGetString(pattern, FC_FAMILY, 0, &wanted) == FcResultMatch
                                   ? reinterpret_cast<const char*>(wanted)
                                   : "";
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    int index = 0;
    bool isFamily = false;
    FcChar8* offered = nullptr;
    // A font may carry several family names, and a match with one of them is enough.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &offered) == FcResultMatch; ++i) {
        isFamily = isFamily || FcStrCmpIgnoreCase(
                                   offered, reinterpret_cast<const FcChar8*>(family.c_str())) == 0;
    }
    if (isFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The path is copied, since `file` belongs to `match` and goes with it.
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

void Face::ReadFontList() { FontList(); }

Face* Face::Open(const std::string& name) {
    static auto& faces = *new std::map<std::string, Face>;
    // A name that fails keeps its empty entry, so the search and the warning happen once. Entries
    // of a map never move, so the pointers handed out stay good.
    const auto [entry, isNew] = faces.try_emplace(name);
    Face& opened = entry->second;
    const auto file = isNew ? FindFont(name) : std::nullopt;
    if (file && FT_New_Face(Library(), file->path.c_str(), file->index, &opened.face) == 0) {
        hb_blob_t* blob = hb_blob_create_from_file(file->path.c_str());
        hb_face_t* tables = hb_face_create(blob, file->index);
        opened.shaper = hb_font_create(tables);
        // The font holds its own reference to the tables, and they to the blob, so both can be let
        // go here.
        hb_face_destroy(tables);
        hb_blob_destroy(blob);
    } else if (isNew) {
        Log::Warning("Text", "The font " + name + " is missing: ./run installs it");
    }
    return opened.shaper ? &opened : nullptr;
}

// Index 0 is the glyph for a missing character.
bool Face::Has(char32_t character) const { return FT_Get_Char_Index(face, character) != 0; }
bool Face::IsColored() const { return FT_HAS_COLOR(face); }

std::vector<Face::ShapedGlyph> Face::Shape(std::u32string_view text, int first, int count) const {
    static hb_buffer_t* const buffer = hb_buffer_create();
    // Ligatures would leave no place for a caret between their letters.
    static constexpr hb_feature_t kNoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u};
    hb_buffer_clear_contents(buffer);
    // The whole text is passed so that the shaper sees the neighbours of the range. Clusters
    // therefore count from the start of `text`, not from `first`.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                        static_cast<int>(text.size()), first, count);
    // Set before the guess, which fills in only what is still unset.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    // A coloured face keeps its ligatures, through which an emoji font may join a sequence into
    // one picture.
    hb_shape(shaper, buffer, &kNoLigatures, IsColored() ? 0 : 1);

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    // No scale is set on the font, so places come in font units: an advance of 600 at 1000 units
    // to the em becomes 0.6.
    const auto em = static_cast<float>(hb_face_get_upem(hb_font_get_face(shaper)));
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < length; ++i) {
        glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster),
                          places[i].x_advance / em,
                          Vec2(places[i].x_offset, -places[i].y_offset) / em});
    }
    return glyphs;
}

Face::Picture Face::Render(unsigned glyph, int pixelSize) const {
    // A face with fixed sizes takes its first one and ignores `pixelSize`, so callers must scale
    // by the size in the picture.
    FT_HAS_FIXED_SIZES(face) ? FT_Select_Size(face, 0) : FT_Set_Pixel_Sizes(face, 0, pixelSize);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_COLOR)) return {};

    const FT_Bitmap& source = face->glyph->bitmap;
    // FreeType measures the top upwards from the baseline, and here y grows downwards: a top of 20
    // becomes -20.
    Picture picture{Bitmap(source.width, source.rows),
                    Vec2(face->glyph->bitmap_left, -face->glyph->bitmap_top),
                    static_cast<float>(face->size->metrics.y_ppem)};
    for (int y = 0; y < picture.pixels.height && source.width > 0; ++y) {
        // Rows may be padded, so they are stepped by pitch and not by width.
        const unsigned char* from = source.buffer + y * source.pitch;
        uint32_t* to = picture.pixels.Row(y);
        if (source.pixel_mode == FT_PIXEL_MODE_BGRA) {
            std::memcpy(to, from, source.width * sizeof *to);
        } else if (source.pixel_mode == FT_PIXEL_MODE_GRAY) {
            // Copies the coverage into all four bytes, 0x80 to 0x80808080, which is white
            // premultiplied by its alpha.
            for (unsigned x = 0; x < source.width; ++x) to[x] = from[x] * 0x01010101u;
        }
    }
    return picture;
}

const Font& Font::Named(const std::string& name) {
    static auto& fonts = *new std::map<std::string, Font>;
    Font& font = fonts[name];
    if (font.files.empty()) {
        const TextSettings& settings = TextSettings::Get();
        font.files = settings.fonts.at(settings.fonts.contains(name) ? name : "body");
        // The order is the order of search: the emoji font comes last, for characters that no face
        // before it has.
        font.files.insert(font.files.end(), settings.fallbacks.begin(), settings.fallbacks.end());
        font.files.push_back(settings.emoji);
    }
    return font;
}

Face* Font::Emoji() { return Face::Open(TextSettings::Get().emoji); }

Face* Font::FaceFor(char32_t character) const {
    Face* first = nullptr;
    for (const std::string& file : files) {
        Face* face = Face::Open(file);
        if (face && face->Has(character)) return face;
        // Remembers the first face that opens, so that a character nobody has still gets a face.
        if (!first) first = face;
    }
    return first;
}

Face* Font::FaceForAll(std::u32string_view characters) const {
    for (const std::string& file : files) {
        Face* face = Face::Open(file);
        // With no characters the test holds, and the first face that opens is returned.
        if (face && std::ranges::all_of(characters, [&](char32_t c) { return face->Has(c); }))
            return face;
    }
    return nullptr;
}

}  // namespace corvane::engine
