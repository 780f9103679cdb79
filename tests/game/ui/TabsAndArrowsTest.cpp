/*
 * Exercises tabs and scroll arrows with input that arrives faster than the widgets settle. Several
 * choices or clicks are made without a step between them, then simulated time runs and the result
 * is read. The tap test instead counts signals, since a repeated tap has nothing new to show.
 */
#include "engine/ui/Button.h"
#include "game/core/Core.h"
#include "game/core/ui/ScrollListSnap.h"
#include "game/ui/tabs/CustomToggleTab.h"
#include "game/ui/tabs/UIToggleView.h"
#include "support/Scene.h"

namespace corvane::ui {

namespace {

using namespace test;

TEST(UIToggleView, OnlyTheLastChoiceOfAFrameIsShown) {
    const auto view = Spawn<UIToggleView>(R"(<UIToggleView>
        <Field name="tabs"><Item widget="a" viewParent="pageA"/><Item widget="b" viewParent="pageB"/></Field>
        <Button name="a"/><Button name="b"/><Object name="pageA"/><Object name="pageB"/>
      </UIToggleView>)");
    // There are only two tabs, so the request for index 2 must not displace the one for index 1,
    // which is applied at the next step.
    for (const int tab : {0, 1, 2}) view->ToggleInitialTab(tab);
    EXPECT_FALSE(FindObject("pageB"));
    Step();
    EXPECT_FALSE(FindObject("pageA"));
    EXPECT_TRUE(FindObject("pageB"));
}

TEST(CustomToggleTab, ReportsEveryTapAlsoOnTheOpenTab) {
    struct Listener : Tracked {
        void OnTap(const SubscriberTabTappedSignal&) { ++taps; }
        int taps = 0;
    } listener;
    SignalManager::Subscribe(&listener, &Listener::OnTap);
    const auto tab = Spawn<CustomToggleTab>(R"(<CustomToggleTab type="subscriber_sc"/>)");
    for (int tap = 0; tap < 2; ++tap) static_cast<IPointerClickHandler&>(*tab).OnPointerClick({});
    EXPECT_EQ(listener.taps, 2);
}

TEST(ScrollArrows, StepOnceAtATimeAndHalfAsFarBack) {
    const auto list = Spawn<ScrollView>(R"(<ButtonHolderUI scrollRect="list">
        <Button name="btnNext"/><Button name="btnPrev"/>
        <List name="list" horizontal="true" anchor="center" size="400 200" with="ScrollListSnap">
          <Repeat count="10"><Object name="item$i" size="200 100"/></Repeat>
        </List></ButtonHolderUI>)");
    const auto tapTwice = [](const char* name) {
        // Both clicks fall before any step, so the second meets a scroll already under way and is
        // ignored.
        for (int i = 0; i < 2; ++i) FindObject(name)->GetComponent<Button>()->Click();
        RunFor(0.3);
    };
    list->SetNormalizedPosition({0.5f, 0});
    tapTwice("btnNext");
    tapTwice("btnPrev");
    // One step forward and half a step back: 0.5 + 0.3 - 0.15 = 0.65. Had the second clicks
    // counted, the list would end elsewhere.
    EXPECT_NEAR(list->NormalizedPosition().x, 0.65f, 0.001f);

    EXPECT_FALSE(IsVisibleFrom(FindObject("item1"), *list));
    list->GetComponent<ScrollListSnap>()->SnapToCenter(FindObject("item1"));
    RunFor(1.1);
    EXPECT_TRUE(IsFullyVisibleFrom(FindObject("item1"), *list));
}

}  // namespace

}  // namespace corvane::ui
