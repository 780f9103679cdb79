#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/reflect/Enum.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

ENUM(TextAlign, Left, Center, Right);
ENUM(TextVerticalAlign, Top, Middle, Bottom);

/// The finish of letters. Lengths are fractions of the font size, so one suits every size.
class TextMaterial : public Asset {
    ASSET(TextMaterial, Asset, outline, outlineColor, shadow, shadowColor, top, bottom)

public:
    float outline = 0;
    Color outlineColor{0, 0, 0, 1};
    Vec2 shadow{0, 0};
    Color shadowColor{0, 0, 0, 1};
    /// A gradient over the height of a capital, multiplied by the text's colour.
    Color top{1, 1, 1, 1};
    Color bottom{1, 1, 1, 1};
};

/// How a text is set. `content/ui/TextSettings.json` names the fonts and materials.
struct TextStyle {
    std::string font;  ///< "body" (also when empty) or "title"
    float fontSize = 40;
    /// A text too big for its box shrinks down to this; it wraps first, if it may.
    float minFontSize = 12;
    /// Of the letters only: unlike a drawable's colour it leaves outline and pictures alone.
    Color color{1, 1, 1, 1};
    Ref<TextMaterial> material;  ///< "outline", "gold", "shadow"; plain when empty
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    float lineSpacing = 1;
    bool wrap = true;
    bool isRich = true;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace corvane::engine
