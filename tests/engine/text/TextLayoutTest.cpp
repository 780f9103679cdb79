/*
 * Checks text from its markup to its placed lines: which tags are dropped, which glyph and face a
 * character gets, where a line may start, and how a layout fits its box. A Paragraph is built from
 * text and style and read through its glyphs, while a TextLayout is filled again by Set before it
 * is asked anything. Positions count characters, not bytes, and y grows downwards. The line break
 * locale is shared by paragraphs, so the test that changes it ends by setting English.
 */
#include "engine/text/Paragraph.h"
#include "engine/text/TextLayout.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

TEST(RichText, DropsTagsAndShowsAnythingElseAsWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b>open<color=#f00> to the end", "open to the end"},
        {"stray</b></size> ends", "stray ends"},
        {"1 < 2 > 0 <3 <b>x", "1 < 2 > 0 <3 x"},
        {"<chef> <> <color", "<chef> <> <color"},
        {"<size=huge><voffset=><sprite=999><font=\"none>a<br>b", "a\nb"},
    };
    TextLayout layout;
    for (const auto& [source, plain] : cases) {
        layout.Set(source, {}, {500, 200});
        EXPECT_EQ(layout.PlainText(), plain);
    }
    layout.Set("<b>", {.isRich = false}, {500, 200});
    EXPECT_EQ(layout.PlainText(), "<b>");
}

TEST(RichText, TagsNestAndMayCloseInAnyOrder) {
    // The parsed characters are a, b, c, d and the picture, numbered 0 to 4. The two color tags
    // close before the size tag that was opened between them, so c is white again but still at 50%
    // of the default 40.
    const auto text =
        RichText::Parse(R"(<color=#f00><size=50%>a<color=#00f>b</color></color>c</size>)"
                        R"(<font="title" material="gold"><voffset=-0.5em>d<sprite=icons/coin>)",
                        {});
    EXPECT_EQ(text.LookAt(0).color, Color::FromRgb(0xff0000));
    EXPECT_EQ(text.LookAt(1).color, Color::FromRgb(0x0000ff));
    EXPECT_EQ(text.LookAt(2).color, Color::White());
    EXPECT_EQ(text.LookAt(2).size, 20);
    EXPECT_EQ(text.LookAt(3).material->Name(), "gold");
    // -0.5em at the default size of 40 is -20.
    EXPECT_EQ(text.LookAt(3).rise, -20);
    EXPECT_EQ(text.LookAt(4).picture->Name(), "coin");
}

TEST(TextLayout, FindsAGlyphForEveryScript) {
    const Paragraph paragraph("Aé Ж 料の 한 🍔", {.font = "title"});
    for (const Paragraph::Glyph& glyph : paragraph.glyphs)
        EXPECT_NE(glyph.id, 0u) << glyph.character;
    // A flag of two code points and a cook joined from three must each become a single glyph.
    EXPECT_EQ(Paragraph("🇯🇵👩‍🍳", {}).glyphs.size(), 2u);
}

TEST(TextLayout, WritesAJapaneseWordInOneFaceAndBreaksBetweenPhrases) {
    // The title face has kana but no kanji: the kana of a word with kanji come from its fallback.
    const Paragraph title("海辺のグリル", {.font = "title"});
    for (const Paragraph::Glyph& glyph : title.glyphs) EXPECT_EQ(glyph.face, title.glyphs[0].face);

    // A paragraph is built under the locale set just before it, so these lines must keep their
    // order.
    Paragraph::SetLineBreakLocale("ja@lw=phrase");
    const Paragraph goal("料理をこがさないように気をつけよう", {});
    Paragraph::SetLineBreakLocale("ko@lw=keepall");
    const Paragraph korean("손님 세 명이 기다림을 잊어요.", {});
    Paragraph::SetLineBreakLocale("en");
    const auto startsOf = [](const Paragraph& paragraph) {
        std::vector<int> starts;
        for (const Paragraph::Glyph& glyph : paragraph.glyphs)
            if (glyph.mayStartLine) starts.push_back(glyph.character);
        return starts;
    };
    // Counting from 0, 気 is character 11 and つ is 13. The start of the text itself is not marked.
    EXPECT_EQ(startsOf(goal), (std::vector<int>{11, 13}));  // 気を / つけよう
    // Korean breaks only where a word begins.
    EXPECT_EQ(startsOf(korean), (std::vector<int>{3, 5, 8, 13}));

    // The space that the game puts after a full-width mark breaks the line but takes no room.
    const Paragraph spaced("登場！ 温かい。 スープ", {});
    const Paragraph plain("登場！温かい。スープ", {});
    float spacedWidth = 0, plainWidth = 0;
    for (const Paragraph::Glyph& glyph : spaced.glyphs) spacedWidth += glyph.advance;
    for (const Paragraph::Glyph& glyph : plain.glyphs) plainWidth += glyph.advance;
    EXPECT_FLOAT_EQ(spacedWidth, plainWidth);
    EXPECT_GT(Paragraph("a b", {}).glyphs[1].advance, 0);
}

TEST(TextLayout, WrapsThenShrinksAndNeverSticksOut) {
    const TextStyle style{.material = Resources::Load<TextMaterial>("outline")};
    TextLayout layout;
    for (const char* text :
         {"Serve every customer before the time runs out", "Donaudampfschifffahrtsgesellschaft",
          "時間内にすべてのお客様に料理を出そう"}) {
        // A box of exactly the measured size must neither wrap the text nor shrink it.
        layout.Set(text, style, TextLayout::Measure(text, style));
        EXPECT_EQ(layout.LineCount(), 1);
        EXPECT_EQ(layout.FontSize(), 40);
        layout.Set(text, style, {260, 90});
        EXPECT_LT(layout.FontSize(), 40);
        EXPECT_LE(layout.Bounds().width, 260.2f);
        // The long German word offers no break, so it can only shrink; the other two texts also
        // wrap.
        EXPECT_EQ(layout.LineCount() > 1, text[0] != 'D') << text;
    }
}

TEST(TextLayout, PlacesLinksAndCarets) {
    TextLayout layout;
    layout.Set("Čti <link=\"terms\">Terms</link>\n", {.align = TextAlign::Left}, {600, 200});
    EXPECT_EQ(layout.LinkAt(layout.CaretAt(7).Center()), "terms");
    EXPECT_EQ(layout.LinkAt(layout.CaretAt(2).Center()), "");
    // An index past the end gives the last caret, here on the empty line after the newline.
    EXPECT_EQ(layout.CaretAt(99).x, layout.CaretAt(0).x);
    EXPECT_GT(layout.CaretAt(99).y, layout.CaretAt(0).y);
}

}  // namespace
}  // namespace corvane::test
