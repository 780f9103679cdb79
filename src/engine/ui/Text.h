#pragma once

#include <string>

#include "engine/render/Drawable.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/layout/Layout.h"

namespace corvane::engine {

/// Rich text that wraps and shrinks to stay in its rectangle. A side that is given no size follows
/// the text. Authored text of the form "@Key" is looked up, again whenever the language changes.
class Text : public Drawable, public LayoutElement {
    COMPONENT(Text, Drawable, Named("text", source), Named("font", style.font),
              Named("fontSize", style.fontSize), Named("minFontSize", style.minFontSize),
              Named("textColor", style.color), Optional(material), Named("align", style.align),
              Named("valign", style.verticalAlign), Named("lineSpacing", style.lineSpacing),
              Named("wrap", style.wrap), Named("rich", style.isRich), maxWidth, fit, isLiteral)

public:
    /// What is shown, tags included.
    const std::string& GetText() const;
    /// Shown as it is, even if it starts with '@'.
    void SetText(std::string value);
    /// Shows the text of a key, in whatever the language is or becomes.
    void SetKey(std::string_view key);
    /// The key it shows; empty if it shows plain text.
    std::string_view GetKey() const;

    void SetColor(Color value);

    /// The room it would take at full size, at its own width unless that follows the text.
    Vec2 PreferredSize() const;
    /// Its lines as they are now. Their points count from the rectangle's top left.
    TextLayout& Lines();
    /// The id of the `<link>` under a point of the screen; empty if there is none.
    std::string LinkAt(Vec2 screenPoint);

    static void SetKeyResolver(Callback<std::string(std::string_view)> resolver);
    /// Has every key looked up again.
    static void RefreshAll();

    void Draw(DrawList& list) override;
    void ReadyPages() override;

    TextStyle style;
    Ref<TextMaterial> material;
    float maxWidth = 0;  ///< where a width that follows the text stops

protected:
    void Awake() override;
    void OnEnable() override { JoinLayout(*this); }

private:
    void LayOut() override;
    TextStyle FullStyle() const;

    /// What the size was last fitted to.
    struct Measured {
        std::string text;
        TextStyle style;
        float width = -1;
        Vec2 size{0, 0};
    };

    std::string source;
    bool isLiteral = false;
    mutable std::string resolved;
    mutable unsigned resolvedVersion = 0;
    mutable Measured measured;
    TextLayout lines;
};

}  // namespace corvane::engine
