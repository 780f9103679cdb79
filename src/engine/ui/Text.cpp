/*
 * Holds a source string that is either plain text or a key, and hands the resulting text to a
 * TextLayout for measuring and drawing. GetText looks a key up lazily and keeps the answer until
 * the language version moves on, so a language change only has to raise one counter. PreferredSize
 * keeps its last measurement in the same way, and LayOut fits the rectangle to it.
 */
#include "engine/ui/Text.h"

#include "engine/input/EventSystem.h"
#include "engine/reflect/Serialize.h"

namespace corvane::engine {

REGISTER(Text);

namespace {

constexpr char kKeyMark = '@';
/// Added to a measured size, so that rounding never makes the text wrap or shrink in it.
constexpr float kSlack = 1;

// Starts above the 0 that a new text holds, so that its first key is looked up.
unsigned languageVersion = 1;

Callback<std::string(std::string_view)>& KeyResolver() {
    static auto& resolver = *new Callback<std::string(std::string_view)>;
    return resolver;
}

}  // namespace

std::string_view Text::GetKey() const {
    // A lone "@" is too short to be a key and shows as it is.
    const bool isKey = !isLiteral && source.size() > 1 && source.front() == kKeyMark;
    return isKey ? std::string_view(source).substr(1) : std::string_view();
}

const std::string& Text::GetText() const {
    const std::string_view key = GetKey();
    if (key.empty()) return source;
    if (resolvedVersion != languageVersion) {
        resolved = KeyResolver() ? KeyResolver()(key) : std::string(key);
        resolvedVersion = languageVersion;
    }
    return resolved;
}

void Text::SetText(std::string value) {
    source = std::move(value);
    isLiteral = true;
}

void Text::SetKey(std::string_view key) {
    source = key.empty() ? "" : kKeyMark + std::string(key);
    isLiteral = false;
    // Forces a new lookup, as the kept answer belongs to the previous key.
    resolvedVersion = 0;
}

void Text::SetKeyResolver(Callback<std::string(std::string_view)> resolver) {
    KeyResolver() = std::move(resolver);
    RefreshAll();
}

void Text::RefreshAll() { ++languageVersion; }

void Text::SetColor(Color value) {
    // The opacity goes to the drawable's colour and the rest to the style, so that it is not
    // applied twice.
    style.color = value.WithAlpha(1);
    color = Color::White().WithAlpha(value.a);
}

void Text::Awake() {
    if (color.WithAlpha(1) != Color::White()) SetColor(color);
}

TextStyle Text::FullStyle() const {
    TextStyle full = style;
    if (material) full.material = material;
    return full;
}

Vec2 Text::PreferredSize() const {
    // A width that follows the text cannot also limit it, so `maxWidth` does that instead.
    const float width = Fits(0) ? maxWidth : RawObject().RawTransform().Size().x;
    const TextStyle full = FullStyle();
    const std::string& text = GetText();
    // The width starts at -1, which makes the first call measure.
    if (measured.width != width || measured.text != text || measured.style != full) {
        Vec2 size = TextLayout::Measure(text, full, full.wrap ? width : 0);
        // A width of 120.3 becomes 122. Empty text takes no width but keeps its measured height.
        size = text.empty() ? Vec2(0, size.y) : glm::ceil(size) + kSlack;
        measured = {text, full, width, size};
    }
    return measured.size;
}

void Text::LayOut() {
    if (fit != Fit::None) {
        Vec2 size = PreferredSize();
        // Rounding and slack may have carried the size just past the limit.
        if (maxWidth > 0) size.x = std::min(size.x, maxWidth);
        FitTo(RawObject().RawTransform(), size);
    }
    LayOutChildren(RawObject());
}

TextLayout& Text::Lines() {
    const Vec2 box = glm::max(RawObject().RawTransform().Size(), Vec2(0, 0));
    // Asked for every frame that it is drawn: the style is copied only where it must change.
    if (material) {
        lines.Set(GetText(), FullStyle(), box);
    } else {
        lines.Set(GetText(), style, box);
    }
    return lines;
}

std::string Text::LinkAt(Vec2 screenPoint) {
    const Transform& transform = RawObject().RawTransform();
    const Vec2 point = transform.ToLocal(EventSystem::ToWorld(screenPoint, this));
    // The lines count from the rectangle's top left, not from the transform's origin.
    return Lines().LinkAt(point - transform.LocalRect().Min());
}

void Text::Draw(DrawList& list) {
    if (!source.empty()) Lines().Draw(list, RawObject().RawTransform().LocalRect().Min());
}

void Text::ReadyPages() {
    if (!source.empty()) Lines().ReadyMesh();
}

}  // namespace corvane::engine
