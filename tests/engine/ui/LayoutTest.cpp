/*
 * Checks where layouts put their children, and that popups and texts follow changes of content,
 * screen and language. Objects are spawned from XML, a frame passes so that the layout runs, and
 * the world rectangle of a named object is compared. A rectangle starts at its top left corner,
 * with the origin in the middle of the screen and y growing downwards.
 */
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

Rect RectOf(std::string_view name) { return FindObject(name)->GetTransform()->WorldRect(); }

TEST(Layout, PlacesTheChildNamedB) {
    // In the first row 100 + 10 + 50 = 160 is centred, so it starts at -80 and b at 30. Inactive
    // and anchored children take no place. In the shrinking row 200 must fit into 100, which
    // halves both sides of b. The lone cell in the last row of the first grid is centred, hence
    // -20.
    const std::pair<const char*, Rect> cases[] = {
        {R"(<Row gap="10"><Object size="100 40"/><Object name="b" size="50 20"/></Row>)",
         {30, -10, 50, 20}},
        {R"(<Column size="200 200" padding="10" justify="start" align="end">
              <Object size="50 50" active="false"/><Object anchor="top-right" size="9 9"/>
              <Object name="b" size="50 20"/></Column>)",
         {40, -90, 50, 20}},
        {R"(<Row size="300 60" gap="10"><Object size="90 40"/>
              <Object name="b" anchor="fill-x" height="20"/></Row>)",
         {-50, -10, 200, 20}},
        {R"(<Column padding="10"><Object size="100 40"/>
              <Row name="b" anchor="fill-x"><Object size="5 20"/></Row></Column>)",
         {-50, 10, 100, 20}},
        {R"(<Row size="100 50" shrinks="true"><Object size="100 20"/>
              <Object name="b" size="100 20"/></Row>)",
         {0, -5, 50, 10}},
        {R"(<Grid columns="2" cell="40 40" gap="20"><Object/><Object/><Object name="b"/></Grid>)",
         {-20, 10, 40, 40}},
        {R"(<Grid rows="2" cell="40 40" startAxis="vertical" startCorner="lower-right">
              <Object name="b"/><Repeat count="3"><Object/></Repeat></Grid>)",
         {0, 0, 40, 40}},
    };
    for (const auto& [xml, expected] : cases) {
        const Ref<GameObject> root = Spawn(xml);
        Step();
        EXPECT_EQ(RectOf("b"), expected) << xml;
        // The next case also has a b, so this one must be gone before it is looked up by name.
        DestroyImmediate(root);
    }
}

TEST(Layout, ARowThatSkipsBlanksGivesAPlaceToAChildOnceItDrawsAndTakesItBack) {
    const Ref<GameObject> row = Spawn(R"(<Row gap="10" skipsBlank="true">
        <Object name="a" size="100 40"><Image name="picture" size="10 10" active="false"/></Object>
        <Object name="b" size="50 20"><Image size="10 10"/></Object></Row>)");
    const Ref<GameObject> picture = row->Find("a/picture");
    Step();
    // With a blank, b is alone and centred: half of 50 is 25. Once a draws, the row is 160 wide
    // and b starts at 30.
    EXPECT_EQ(RectOf("b"), Rect(-25, -10, 50, 20));
    picture->SetActive(true);
    Step();
    EXPECT_EQ(RectOf("b"), Rect(30, -10, 50, 20));
    picture->SetActive(false);
    Step();
    EXPECT_EQ(RectOf("b"), Rect(-25, -10, 50, 20));
}

TEST(Layout, APopupGrowsWithItsTextInTheSameFrameAndCoversAnyScreen) {
    Spawn(R"(<Popup title="Hello"><Paragraph name="body" text="Short"/></Popup>)");
    RunFor(1);
    const Rect before = RectOf("panel");
    FindObject("body")->GetComponent<Text>()->SetText(std::string(60, 'w') + " and more");
    Screen::SetSize(1024, 768);
    // The new text and the new screen size get a single frame to take effect.
    Step();
    EXPECT_GT(RectOf("panel").height, before.height + 30);
    EXPECT_EQ(RectOf("panel").width, before.width);
    EXPECT_EQ(RectOf("dimmer"), Screen::ViewRect());
}

TEST(Text, KeysFollowTheLanguageButSetTextIsNeverAKey) {
    // Static, so that the resolver can use it without a capture and it outlives the test.
    static std::string language = "en";
    Text::SetKeyResolver([](std::string_view key) { return language + ":" + std::string(key); });
    const auto text = Spawn<Text>(R"(<Text text="@Play"/>)");
    EXPECT_EQ(text->GetText(), "en:Play");
    language = "fr";
    Text::RefreshAll();
    EXPECT_EQ(text->GetText(), "fr:Play");
    text->SetText("@chef");
    // A copy must also keep the text as written and not take the @ for a key.
    EXPECT_EQ(Instantiate(text)->GetText(), "@chef");
}

}  // namespace
}  // namespace corvane::test
