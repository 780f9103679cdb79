/*
 * Drives the controls as a player would, by injecting pointer, wheel, key and text input and
 * letting frames pass, then checks clicks, offsets and values. The fixture spawns a canvas from
 * XML, and its helpers look objects up by name and tap or drag at points. The origin is the middle
 * of the screen and y grows downwards. Input is injected first and seen by the controls in a later
 * frame, so a check made without a step in between would still see the old state.
 */
#include "engine/input/Collider.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

// Collects clicks as one string of button names, which shows their order and number at once: "aa"
// is two clicks on a, "ab" is a and then b.
class Controls : public testing::Test {
protected:
    /// Shows the objects on a canvas, and notes the name of each button that is clicked.
    void Show(const std::string& xml) {
        // Listeners are added to the buttons that exist now; one spawned later by a test is not
        // noted.
        for (const auto& button :
             Spawn("<Canvas>" + xml + "</Canvas>")->GetComponentsInChildren<Button>()) {
            button->onClick.Add([this, name = button->Name()] { clicks += name; });
        }
        Step();
    }
    template <class T>
    static Ref<T> Get(std::string_view name) {
        return FindObject(name)->GetComponent<T>();
    }
    static void Tap(Vec2 point) {
        Input::InjectTap(point);
        Step(2);
    }
    static void TapOn(std::string_view name) {
        // An object that is covered has no tap point, and value() insists on one, so this is for
        // objects that can be reached.
        Tap(EventSystem::TapPointOf(FindObject(name)).value());
    }
    static void Drag(Vec2 from, Vec2 to) {
        Input::InjectPointerDown(from);
        // The finger moves in fifths with a frame before each move, as a real drag does: from 0 to
        // 100 it passes 20, 40, 60 and 80. The divisor is a float because whole division would
        // give 0 until the last step.
        for (int i = 1; i <= 5; ++i) {
            Step();
            Input::InjectPointerMove(Lerp(from, to, i / 5.f));
        }
        Step();
        Input::InjectPointerUp(to);
        Step();
    }

    std::string clicks;
};

TEST_F(Controls, AClickNeedsAnUncoveredUsableButtonFromPressToRelease) {
    Show(R"(<Button name="a"/><Image sprite="icons/coin"/>
            <CanvasGroup name="cover" anchor="fill" blocksRaycasts="false"><Dimmer/></CanvasGroup>)");
    Tap({0, 0});
    // Released 60 to the side, still on the button, so it counts as the second click.
    Drag({0, 0}, {60, 0});
    EXPECT_EQ(clicks, "aa");

    // Neither a release away from the button nor a press during which the game loses focus may
    // click.
    Drag({0, 0}, {0, 300});
    Input::InjectPointerDown({0, 0});
    Step();
    Frame::NotifyFocus(false);
    Step(2);
    Get<CanvasGroup>("cover")->blocksRaycasts = true;
    EXPECT_FALSE(EventSystem::TapPointOf(FindObject("a")));
    Tap({0, 0});
    FindObject("cover")->SetActive(false);
    Get<Button>("a")->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, "aa");
    // After the lost press the face must be back at full size, not stuck as pressed.
    RunFor(1);
    EXPECT_EQ(FindObject("face")->GetTransform()->Scale(), Vec2(1, 1));
}

TEST_F(Controls, TwoFingersPressTwoButtonsAndOneMayDestroyTheScreen) {
    Show(R"(<Button name="a" x="-300"/><Button name="b" x="300"/>)");
    // This listener comes after the one that Show added, so the click on b is noted before its
    // parent, the canvas, is destroyed with both buttons.
    Get<Button>("b")->onClick.Add([] { DestroyImmediate(FindObject("b")->Parent()); });
    // Finger 0 lands at -300 and finger 1 at 300, both within the same frame.
    for (const int finger : {0, 1}) Input::InjectPointerDown({finger * 600 - 300, 0}, finger);
    for (const int finger : {0, 1}) Input::InjectPointerUp({finger * 600 - 300, 0}, finger);
    Step(4);
    EXPECT_EQ(clicks, "ab");
}

TEST_F(Controls, AListScrollsInsteadOfClickingClipsTapsAndSpringsBack) {
    Show(R"(<List name="list" anchor="center" size="400 300" gap="0" padding="0">
              <Repeat count="10"><Button name="$i" size="300 100"/></Repeat></List>)");
    const auto list = Get<ScrollView>("list");
    // The view spans -150 to 150, so at 200 lies button 3, which the list cuts off and which must
    // not be hit.
    Tap({0, 200});
    Drag({0, 100}, {0, -100});
    EXPECT_EQ(clicks, "");
    RunFor(3);
    // The finger moved 200; the rest must come from the list gliding on after the release.
    EXPECT_GT(list->Offset().y, 300);

    list->CenterOn(FindObject("5"));
    Tap({0, 0});
    EXPECT_EQ(clicks, "5");
    Input::InjectWheel({0, 50});
    RunFor(1);
    // The wheel has brought the list back near its start, so pulling down drags it past 0, from
    // where it must return.
    Drag({0, -100}, {0, 100});
    EXPECT_LT(list->Offset().y, 0);
    RunFor(2);
    EXPECT_EQ(list->Offset().y, 0);
}

TEST_F(Controls, AListNamesTheItemItsEdgeCutsAndWhereItWouldShowOrLeave) {
    // Items of 100 after a padding of 40, in a view of 250: the content is 1080 long.
    Show(R"(<List name="list" horizontal="true" anchor="center" size="250 100" gap="0"
              padding="40 0"><Repeat count="10"><Object name="$i" size="100 80"/></Repeat></List>)");
    const auto list = Get<ScrollView>("list");
    const struct {
        float offset;
        const char* item;
        float shown, hidden;
    } cases[] = {
        {0, nullptr, 0, 0},    // the padding, nothing cut
        {40, nullptr, 0, 0},   // the edge of an item
        {90, "0", 0, 140},     // the first item shows with the padding
        {175, "1", 140, 240},  // any other from its own start
        {820, "7", 740, 830},  // it leaves only as far as the content goes
    };
    for (const auto& [offset, item, shown, hidden] : cases) {
        // Shown is the offset at which the cut item is seen whole, hidden the one at which it has
        // just left. Item 7 spans 740 to 840, but the content ends the scrolling at 1080 - 250 =
        // 830.
        const auto cut = list->ItemCutAt({offset, 0});
        EXPECT_EQ(cut.item ? cut.item->Name() : "", item ? item : "") << offset;
        if (!item) continue;
        EXPECT_EQ(cut.shown.x, shown) << offset;
        EXPECT_EQ(cut.hidden.x, hidden) << offset;
    }
}

TEST_F(Controls, APositionSetBeforeTheListIsLaidOutHoldsFromItsFirstFrame) {
    // A screen is filled while it is hidden: ten items of 100 in a view of 250, which the content
    // passes by 750.
    Show(R"(<Object name="screen"/>)");
    const auto screen = FindObject("screen");
    screen->SetActive(false);
    const auto list = Spawn<ScrollView>(R"(<List horizontal="true" anchor="center" size="250 100"
        gap="0" padding="0"><Repeat count="10"><Object size="100 80"/></Repeat></List>)",
                                        screen);
    // Without a layout there is no length to turn the fraction into an offset, so it has to be
    // kept: 0.4 * 750 gives 300 in the first frame.
    list->SetNormalizedPosition({0.4f, 0});
    EXPECT_EQ(list->NormalizedPosition().x, 0.4f);
    screen->SetActive(true);
    Step();
    EXPECT_EQ(list->Offset().x, 300);
    list->SetNormalizedPosition({1, 0});
    EXPECT_EQ(list->Offset().x, 750);
}

TEST_F(Controls, ALongListReusesAFewCells) {
    Show(R"(<LongList name="list" anchor="center" size="600 400" cell="kit/buttons/Button"/>)");
    const auto list = Get<RecyclingList>("list");
    // Naming a cell after its index shows which item a reused cell stands for at the moment.
    list->Show(1000, [](Ref<GameObject> cell, int index) { cell->SetName(std::to_string(index)); });
    list->ScrollTo(700);
    Step();
    EXPECT_EQ(EventSystem::Raycast({0, 0})->Name(), "700");
    EXPECT_LE(FindObject("content")->ChildCount(), 5);
    // The list stands near item 700 when only two remain, so it has to come back for the last one
    // to be tappable.
    list->SetCount(2);
    RunFor(2);
    EXPECT_TRUE(EventSystem::TapPointOf(list->CellOf(1)));
}

TEST_F(Controls, TabsKeepOnePageShownAndASliderFollowsTheFinger) {
    Show(R"(<Tabs y="-300"><Tab name="t1" page="p1" isOn="true"/><Tab name="t2" page="p2"/></Tabs>
            <Object name="p1"/><Slider name="p2" maxValue="10" wholeNumbers="true"/>)");
    // FindObject does not find an inactive object, so a hidden page is one that is not found.
    EXPECT_FALSE(FindObject("p2"));
    TapOn("t2");
    // Tapping the tab that is already on must not switch it off.
    TapOn("t2");
    EXPECT_FALSE(FindObject("p1"));
    // The finger ends 200 below the slider, which must still follow its x.
    Drag({0, 0}, {100, 200});
    EXPECT_EQ(Get<Slider>("p2")->Value(), 7);
}

TEST_F(Controls, AFieldEditsWholeCharactersWithinItsLimit) {
    Show(R"(<TextBox name="box" characterLimit="4"/>)");
    std::string ended;
    Get<InputField>("box")->onEndEdit.Add([&](const std::string& text) { ended = text; });
    Input::InjectText("ignored");
    TapOn("box");
    // The newline is dropped and the limit of four leaves ZoëЖ. Left puts the caret before Ж, two
    // backspaces remove ë and o, and é goes in after Z.
    Input::InjectText("Zoë\nЖuk");
    for (const Key key : {Key::Left, Key::Backspace, Key::Backspace}) Input::InjectKey(key);
    Input::InjectText("é");
    Step(4);
    Tap({0, 400});
    EXPECT_EQ(ended, "ZéЖ");
    EXPECT_FALSE(InputField::Focused());
}

TEST_F(Controls, WorldObjectsAreHitThroughTheCamera) {
    Spawn(R"(<Object><Camera x="1000" zoom="2"/>
               <Collider name="plate" x="1100" size="100 100" shape="ellipse" layer="Food"/></Object>)");
    Step();
    // World x 1100 is 100 from the camera, which zoom 2 makes 200 on the screen.
    EXPECT_EQ(EventSystem::Raycast({200, 0}), FindObject("plate"));
    EXPECT_FALSE(EventSystem::IsOverUI({200, 0}));
    EXPECT_TRUE(Collider::At({1140, 0}, "Food"));
    // The point is 40 off on both axes, about 57 from the centre: inside the square but outside
    // the ellipse of radius 50.
    EXPECT_FALSE(Collider::At({1140, 40}));
    EXPECT_FALSE(Collider::At({1100, 0}, "Drink"));
}

}  // namespace
}  // namespace corvane::test
