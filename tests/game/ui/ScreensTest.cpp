/*
 * Exercises screens, popups and the flow machine that stacks states, mostly as a player would,
 * through taps and the back key. Flow tests build a small machine from markup, raise events to
 * push states, and read the top of its stack. Injected input takes effect only as frames run, so
 * the helpers step a few before anything is checked. Tests that need the shared overlays create
 * them first, ahead of the popups and holds that use them.
 */
#include "engine/input/Input.h"
#include "engine/render/DrawOrder.h"
#include "engine/ui/Image.h"
#include "game/core/states/BackButtonManager.h"
#include "game/core/states/OnTop.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/UIWidget.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/ui/popups/GenericPopupHandler.h"
#include "support/Scene.h"

namespace corvane::ui {
namespace {

const flow::Event kNext{"next"};

/// A flow machine of the states and ways given, that starts at the state `Home`.
Ref<flow::GlobalStateMachineStateManager> StartFlow(std::string_view flow) {
    const auto machine = test::Spawn<flow::GlobalStateMachineStateManager>(
        R"(<Object with="StateManagerRegister GlobalStateMachineStateManager"/>)");
    // The markup passed in replaces {0} and has to declare a state named Home, since the Root
    // machine starts there.
    machine->Initialize(
        {{"test", AnyTemplate::Parse(
                      Format(R"(<Flow><Machine name="Root" start="Home"/>{0}</Flow>)", flow))}});
    return machine;
}

void PressBack() {
    Input::InjectKey(Key::Back);
    // The frames let the press be noticed and acted on before the caller checks its result.
    test::Step(2);
}

TEST(WidgetTest, VisibilityAndStateFlowDownTheTree) {
    // The inner image is disabled in its own markup, so showing the button again must not switch
    // it on.
    const auto screen = test::Spawn<UI>(R"(<Canvas with="UI">
        <Button name="button"><Image name="off" enabled="false"/></Button>
    </Canvas>)");
    const auto button = screen->FindWidget("button");
    const auto ground = button->Object()->Find("ground")->GetComponent<Image>();
    int clicks = 0;
    screen->clicked.Add([&] { ++clicks; });
    const auto tap = [] {
        Input::InjectTap({0, 0});
        test::Step(4);
    };

    // The button is hidden in its own right while its screen is hidden too. Showing the screen
    // must not bring it back; only its own SetVisible(true) does.
    screen->SetVisible(false);
    button->SetVisible(false);
    screen->SetVisible(true);
    EXPECT_FALSE(ground->IsEnabled());
    tap();
    button->SetVisible(true);
    EXPECT_TRUE(ground->IsEnabled());
    EXPECT_FALSE(button->Object()->Find("off")->GetComponent<Image>()->IsEnabled());

    screen->SetState(WidgetState::NOT_INTERACTIVE);
    EXPECT_EQ(button->StateInHierarchy(), WidgetState::NOT_INTERACTIVE);
    tap();
    // Covers both taps so far: the one on the hidden button and the one made while the screen was
    // not interactive.
    EXPECT_EQ(clicks, 0);
    screen->SetState(WidgetState::INTERACTIVE);
    tap();
    EXPECT_EQ(clicks, 1);
}

TEST(BackKeyTest, EachPressClosesOneThingNewestFirst) {
    Template<>("Overlays.in-boot").Instantiate();
    const auto machine = test::Spawn<flow::GlobalStateMachineStateManager>(
        R"(<Object with="StateManagerRegister GlobalStateMachineStateManager BackButtonManager"/>)");
    machine->Initialize({{"test", AnyTemplate::Parse(R"(<Flow>
        <Machine name="Root" start="Home"/>
        <State name="Home"/><State name="Plain"/>
        <Repeat each="First Second"><State name="$i" screen="QuitPopup"/></Repeat>
        <On event="next" from="Home" push="First" back="true"/>
        <On event="next" from="First" push="Second" back="true"/>
        <On event="next" from="Second" push="Plain" back="true"/>
    </Flow>)")}});
    bool isRejected = false;
    GenericPopupHandler::Me().Ask(
        {.title = {"Sure?", "Sure"}, .onReject = [&] { isRejected = true; }});
    // The same event leads somewhere else from each state, so three raises climb from Home through
    // First and Second to Plain.
    for (int i = 0; i < 3; ++i) flow::Raise(kNext);

    TapBlock hold;
    hold.Hold();
    // The hold does not keep back from answering the open question. The next press would have to
    // leave a state, and that the hold does prevent, so Plain stays on top until the lift.
    PressBack();
    EXPECT_TRUE(isRejected);
    PressBack();
    EXPECT_EQ(machine->StateStack().back(), "Plain");
    hold.Lift();
    for (const char* expected : {"Second", "First", "Home"}) {
        PressBack();
        EXPECT_EQ(machine->StateStack().back(), expected);
    }
    test::RunFor(1);
    EXPECT_FALSE(FindObject("QuitPopup"));
}

TEST(TapBlockTest, AHoldIsLiftedOnlyByItsOwnerAndWaitsWhileAStateCoversItsOwn) {
    Template<>("Overlays.in-boot").Instantiate();
    StartFlow(R"(<State name="Home"/><State name="Cover"/>
        <On event="next" from="Home" push="Cover"/>)");
    const auto isOn = GameUIInteractionBlockManager::IsUiBlockerOn;
    TapBlock home;
    // The hold belongs to the state on top at this moment, Home, and counts only while that state
    // is uncovered.
    home.Hold();
    flow::Raise(kNext);
    EXPECT_FALSE(isOn()) << "a hold made over the state beneath waits under the cover";
    {
        TapBlock cover;
        cover.Hold();
        // A copy does not take over the hold, so one hold never has two owners. Leaving the braces
        // destroys `cover`, which lifts its hold without a call to Lift.
        const TapBlock copy = cover;
        EXPECT_FALSE(copy.IsHeld());
        EXPECT_TRUE(isOn());
        EXPECT_EQ(GameUIInteractionBlockManager::Owner(), "Cover");
    }
    EXPECT_FALSE(isOn()) << "a hold goes with its owner";
    flow::Close(flow::State{"Cover"});
    EXPECT_TRUE(isOn()) << "the hold beneath stands again once its state is on top";
    TapBlock other;
    other.Hold();
    home.Lift();
    EXPECT_TRUE(isOn()) << "one owner's lift left another's hold";
    other.Lift();
    EXPECT_FALSE(isOn());
}

TEST(WidgetTest, AWidgetsEventIsRaisedByItsScreenAndHidesWhileItLeadsNowhere) {
    const auto machine = StartFlow(R"(<State name="Home"/><State name="Tips"/>
        <On event="OpenTips" from="Home" push="Tips"/>)");
    const auto screen = test::Spawn<UI>(R"(<Canvas with="UI">
        <Button name="tips" event="OpenTips"/><Button name="calendar" event="OpenCalendar"/>
    </Canvas>)");
    std::vector<std::string> heard;
    // Storing the top state at the moment of the call, rather than a mere flag, is what reveals
    // the order of click and push.
    screen->clicked.Add([&] { heard.push_back(machine->StateStack().back()); });

    EXPECT_FALSE(screen->FindWidget("calendar")->Object()->IsActiveSelf());
    EXPECT_TRUE(screen->FindWidget("tips")->Click());
    EXPECT_EQ(heard, std::vector<std::string>{"Home"});  // the screen hears it first
    EXPECT_EQ(machine->StateStack().back(), "Tips");
}

TEST(GenericPopupTest, ASecondMessageClosesTheFirst) {
    int closed = 0;
    const persistence::PopupDataInfo info{.message = "PopupOk", .onClose = [&] { ++closed; }};
    GenericPopupHandler::Me().Show(info);
    // Both messages share one callback. A count of 1 means that the first was closed and the
    // second is still open, and the second of running time lets the closed one disappear.
    GenericPopupHandler::Me().Show(info);
    test::RunFor(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(FindObjectsOfType<UIGenericPopup>().size(), 1u);
}

TEST(GenericPopupTest, FillsInTheErrorCodeAndThePlayersName) {
    persistence::profileRecord->playerName = "Ada";
    // MessageOf builds the text without opening a popup, and the flag makes it take the text as it
    // stands instead of as a key.
    const auto message = [](const char* text, const char* code) {
        return GenericPopupHandler::MessageOf(
            {.message = text, .isLocalizationKey = false, .errorCode = code});
    };
    // The code fills the placeholder if there is one and is otherwise appended after a dash. An
    // empty code removes the placeholder and appends nothing.
    EXPECT_EQ(message("Failed ({0})", "42"), "Failed (42)");
    EXPECT_EQ(message("Failed", "42"), "Failed - 42");
    EXPECT_EQ(message("Hello <PlayerName>{0}", ""), "Hello Ada");
}

TEST(GenericPopupTest, BackOnANoticeRunsEveryCallbackInOrder) {
    Template<>("Overlays.in-boot").Instantiate();
    test::Spawn<flow::BackButtonManager>();
    std::string ran;
    // onNo adds "no " and onYes adds "yes", so the expected string proves that each ran once, onNo
    // first, over the two presses.
    Fire(
        core::OpenNoInternetPopup{{.onYes = [&] { ran += "yes"; }, .onNo = [&] { ran += "no "; }}});
    PressBack();
    PressBack();
    EXPECT_EQ(ran, "no yes");
}

TEST(ApplicationPauseTest, IsRaisedUnlessSomebodyHandlesIt) {
    test::Spawn<flow::BackButtonManager>();
    std::vector<std::string> raised;
    flow::StateMachineEventSignal().Add([&](const std::string& event) { raised.push_back(event); });
    const auto handler = test::Spawn<UI>();
    flow::BackButtonManager::AddSelfApplicationPauseHandler(&*handler);
    // With an active handler registered, this pause raises nothing. Once the handler is inactive
    // it no longer counts, though it is still registered, so the next two notices are raised as
    // events. The pause event carries the same name when the pause ends.
    Frame::NotifyPause(true);
    handler->SetActive(false);
    Frame::NotifyPause(false);
    Frame::NotifyFocus(false);
    EXPECT_THAT(raised, testing::ElementsAre("ApplicationPaused", "ApplicationFocus"));
}

/// Drags whatever is pressed, and counts the frames it is held.
class DraggingScreen : public UI {
    COMPONENT(DraggingScreen, UI)

public:
    int heldFrames = 0;

private:
    void OnPress(Ref<UIWidget> widget, bool isPressed) override {
        isPressed ? widget->AttachToPointer() : widget->DetachFromPointer();
    }
    void OnPressRepeated(Ref<UIWidget>) override { ++heldFrames; }
};
REGISTER(DraggingScreen);

TEST(WidgetTest, AHeldWidgetReportsEachFrameAndCanFollowTheFinger) {
    const auto screen = test::Spawn<DraggingScreen>(
        R"(<Canvas with="DraggingScreen"><Button name="button"/></Canvas>)");
    Input::InjectPointerDown({0, 0});
    test::Step(5);
    // Less than the five frames stepped, because the press may take a frame or two to be noticed.
    EXPECT_GE(screen->heldFrames, 3);
    Input::InjectPointerMove({60, 0});
    test::Step(2);
    Input::InjectPointerUp({60, 0});
    test::Step(2);
    // The count is taken after the release. The tap far off at -600 must neither add to it nor
    // drag the button away from 60, where it was dropped.
    const int heldFrames = screen->heldFrames;
    Input::InjectTap({-600, 0});
    test::Step(4);
    EXPECT_EQ(screen->heldFrames, heldFrames);
    EXPECT_EQ(screen->FindWidget("button")->GetTransform()->WorldPosition(), Vec2(60, 0));
}

/// How opaque the object's own picture or text is drawn, or 0 if it is not drawn.
float ShownAlpha(const Ref<GameObject>& object) {
    // The tint is read from the draw order and not from the object's own fields, so fading that
    // comes from a popup around it is included.
    for (const auto& [drawable, state] : DrawOrder::Current()) {
        if (&drawable->RawObject() == object.Get()) return state->tint.a;
    }
    return 0;
}

TEST(StackedPopupTest, OnlyTheTopPopupShowsAndTheOneBelowComesBack) {
    const auto lower = test::Spawn(R"(<Popup title="Lower" close="btnClose"/>)");
    const auto upper = test::Spawn(R"(<Popup title="Upper">
        <Popup slot="front" name="inner" title="Inner" active="false"/>
    </Popup>)");
    const auto titleOf = [](const Ref<GameObject>& popup) { return popup->Find("ribbon/title"); };
    test::RunFor(1);
    // A covered popup is still allowed a trace of opacity, so the check is for nearly 0 and not
    // for exactly 0.
    EXPECT_LT(ShownAlpha(titleOf(lower)), 0.02f);
    EXPECT_LT(ShownAlpha(lower->Find("btnClose/ground")), 0.02f);
    EXPECT_FLOAT_EQ(ShownAlpha(titleOf(upper)), 1);

    // One opened inside the top popup covers that one, and is not faded with it.
    const auto inner = upper->Find("inner");
    inner->SetActive(true);
    test::RunFor(1);
    EXPECT_LT(ShownAlpha(upper->Find("panel")), 0.02f);
    EXPECT_FLOAT_EQ(ShownAlpha(titleOf(inner)), 1);

    // The two covers go in different ways, one deactivated and one destroyed, and both must give
    // back what they hid, down to the dimmer.
    inner->SetActive(false);
    Destroy(upper);
    test::RunFor(1);
    EXPECT_FLOAT_EQ(ShownAlpha(titleOf(lower)), 1);
    EXPECT_FLOAT_EQ(ShownAlpha(lower->Find("dimmer")), 1);
}

}  // namespace
}  // namespace corvane::ui
