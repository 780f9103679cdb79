#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/text/TextStyle.h"

namespace corvane::engine {

class DrawList;

/// A text set in a box, ready to draw. Points are measured from the box's top left.
///
/// Tags: `<color=#f00>`, `<size=60>` (also `80%`, `+8`), `<b>`, `<u>`, `<link=id>`, `<br>`,
/// `<sprite=icons/coin>` (or a number), `<voffset=0.1em>`, `<font=title material=gold>`,
/// `<material=gold>`. One left open lasts to the end; anything else shows as written.
class TextLayout {
public:
    TextLayout();
    ~TextLayout();

    /// Costs only a comparison when nothing has changed, so it may be called every frame. A side
    /// of the box that is 0 sets no limit; the text is then aligned on that point.
    void Set(std::string_view text, const TextStyle& style, Vec2 box);
    /// The room that a text takes at its full font size, wrapped at `width` unless that is 0.
    static Vec2 Measure(std::string_view text, const TextStyle& style, float width = 0);

    void Draw(DrawList& list, Vec2 topLeft);
    /// Finds the letters on the pages as `Draw` does first, for a frame that draws nothing.
    void ReadyMesh();

    /// What the lines cover.
    Rect Bounds() const;
    /// After shrinking.
    float FontSize() const;
    int LineCount() const;
    /// The text without its tags.
    const std::string& PlainText() const;
    /// The id of the link at a point; empty if there is none.
    std::string LinkAt(Vec2 point) const;
    /// A line-high rectangle of no width before this byte of the plain text, or after the last.
    Rect CaretAt(std::size_t offset) const;

private:
    struct Data;
    std::unique_ptr<Data> data;
};

}  // namespace corvane::engine
