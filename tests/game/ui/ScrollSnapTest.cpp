/*
 * Checks that a carousel follows a drag, settles on the nearest item after release, and selects
 * afresh when its items are replaced.
 */
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/core/ui/ScrollSnap.h"
#include "support/Scene.h"

namespace corvane::ui {

namespace {

using namespace test;

Ref<ScrollSnap> Carousel() {
    // The items are as wide as the view and have no gaps, so neighbours lie exactly 400 apart.
    const auto snap = Spawn<ScrollSnap>(R"(
        <List horizontal="true" anchor="center" size="400 200" gap="0" padding="0">
          <With type="ScrollSnap"><Field name="effects"><Item asset="ScaleEffect"/><Item asset="FadeEffect"/></Field></With>
          <Repeat count="5"><Object size="400 200" with="CanvasGroup"/></Repeat>
        </List>)");
    // The list needs these frames to lay out its items before a test can drag them.
    Step(2);
    return snap;
}

TEST(ScrollSnap, StaysUnderTheFingerThenSettlesOnTheNearestItem) {
    const auto snap = Carousel();
    std::vector<int> selected;
    snap->OnItemSelected.Add([&](Ref<Transform>, int index) { selected.push_back(index); });
    Input::InjectPointerDown({150, 0});
    // The drag covers 300 of the 400 between items, or 0.75 of a step, so the nearest item is
    // index 1. While the finger is down, even a whole second must not make it snap.
    Input::InjectPointerMove({-150, 0});
    RunFor(1);
    EXPECT_FALSE(snap->Snapped());
    Input::InjectPointerUp({-150, 0});
    RunFor(1);
    EXPECT_TRUE(snap->Snapped());
    // Five items have indexes 0 to 4, so this request is out of range and must add no selection.
    snap->SmoothScrollToItem(5);
    RunFor(1);
    EXPECT_THAT(selected, testing::ElementsAre(1));
    EXPECT_NEAR(snap->Items()[1]->Scale().x, 1.25f, 0.01f);
    EXPECT_NEAR(snap->Items()[0]->Scale().x, 1, 0.01f);
    EXPECT_NEAR(snap->Items()[0]->GetComponent<CanvasGroup>()->alpha, 0.45f, 0.01f);
}

TEST(ScrollSnap, NewItemsReplaceTheOldAndAreSelectedAnew) {
    const auto snap = Carousel();
    Ref<Transform> selected;
    snap->OnItemSelected.Add([&](Ref<Transform> item, int) { selected = item; });
    snap->Content()->Object()->DestroyChildren();
    const auto card = Spawn(R"(<Object size="400 200"/>)", snap->Content());
    Step(2);
    EXPECT_EQ(snap->Items().size(), 1u);
    EXPECT_EQ(selected, card->GetTransform());
}

}  // namespace

}  // namespace corvane::ui
