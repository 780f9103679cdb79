/*
 * Checks how events move the stack of game states, and what the flow and content checks report to
 * authors. NotingState writes what happens to its states into one shared list. Each row of the
 * case table gets a fresh machine on the same small flow, raises its set-up events, clears the
 * list, runs its own events and compares both list and stack. Transitions are done by the time a
 * raise returns, so no frames are run before checking. The other tests cover parts that speak for
 * a state, mistakes in flows and content, and the choice of tab.
 */
#include "game/core/states/OnTop.h"
#include "game/core/states/StateManager.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "game/flow/statemachine/StateManagerRegister.h"
#include "game/flow/statemachine/TabStateInfoSO.h"
#include "support/Scene.h"

namespace corvane::flow {

/// Notes each step as "+A", "-A", "A paused" or "A resumed", and may raise events from inside them.
class NotingState : public StateManager {
    COMPONENT(NotingState, StateManager, onEnter, onExit)

public:
    // Shared by the instances, so it shows the order of steps between states. It outlives a test
    // and has to be cleared before the steps to be compared.
    static inline std::vector<std::string> steps;

    // The entry is noted before anything is thrown or raised, so a state that closes itself from
    // here still reads as entered and then left: +Bounce, -Bounce.
    void Enter(const StateEvent& event) override {
        StateManager::Enter(event);
        steps.push_back("+" + State());
        // Here "throw" is no event but an order to fail. The state stays on the stack and can
        // still be popped, as ManagerThatThrew expects.
        if (onEnter == "throw") throw std::runtime_error("broken screen");
        flow::Raise(onEnter);
    }
    void Pause() override { steps.push_back(State() + " paused"); }
    void Resume() override { steps.push_back(State() + " resumed"); }
    // The raise comes while the state is on its way out. Popping Noisy raises pushC, and C opens
    // over A without A being resumed first: -Noisy, A paused, +C.
    void Exit() override {
        StateManager::Exit();
        steps.push_back("-" + State());
        flow::Raise(onExit);
    }

private:
    EventName onEnter;
    EventName onExit;
};
REGISTER(NotingState);

/// Closes its own state as it enters: the way to let any event close a screen.
class ClosesAtOnce : public StateManager {
    COMPONENT(ClosesAtOnce, StateManager)

public:
    void Enter(const StateEvent& event) override {
        StateManager::Enter(event);
        // Closer replaces B and goes at once. It notes nothing itself, so PopState sees only -B, A
        // resumed.
        Close();
    }
};
REGISTER(ClosesAtOnce);

namespace {

// A push lays a state on top, a replace swaps one out, and a goto clears the stack, as onlyC does
// with -B, -A, +C. Both toM and toY push M, which opens at X unless the event has an Entry: toY
// gives A M Y. Only pushB carries back, so Back closes B but not C.
constexpr char kFlow[] = R"(<Flow>
  <Machine name="Root" start="A"/>
  <Repeat each="A B C X Y"><State name="$i" with="NotingState"/></Repeat>
  <State name="Bounce" with="NotingState" onEnter="Pop"/>
  <State name="Noisy" with="NotingState" onExit="pushC"/>
  <State name="Again" with="NotingState" onExit="pushAgain"/>
  <State name="Broken" with="NotingState" onEnter="throw"/>
  <Machine name="M" start="X" with="NotingState"><Entry event="toY" goto="Y"/></Machine>
  <State name="Closer" with="ClosesAtOnce"/>
  <On event="close" from="B" replace="Closer"/>
  <On event="pushB" from="*" push="B" back="true"/>
  <On event="pushC" from="*" push="C"/>
  <On event="swapC" from="B Again" replace="C"/>
  <On event="pushAgain" from="*" push="Again"/>
  <On event="onlyC" from="B" goto="C"/>
  <On event="toA" from="*" push="A"/>
  <On event="toM" from="A" push="M"/>
  <On event="toY" from="A" push="M"/>
  <On event="innerY" from="X" push="Y"/>
  <On event="bounce" from="A" push="Bounce"/>
  <On event="noisy" from="A" push="Noisy"/>
  <On event="broken" from="A" push="Broken"/>
</Flow>)";

struct Case {
    // Becomes part of the test's name, for which GoogleTest wants letters and digits, and no name
    // twice.
    const char* name;
    const char* setUp;
    const char* event;
    // An empty text demands that no step was noted, which is how events without effect are
    // checked.
    const char* steps;
    // Bottom state first, with an open machine listed before its inner state, as in A M X.
    const char* stack;
};

class StateMachineTest : public testing::TestWithParam<Case> {};

TEST_P(StateMachineTest, FollowsTheEvent) {
    const auto machine = test::Spawn<GlobalStateMachineStateManager>(
        R"(<Object with="StateManagerRegister GlobalStateMachineStateManager"/>)");
    machine->Initialize({{"test", AnyTemplate::Parse(kFlow)}});
    // Has to come before the events, since Broken throws as it is entered. Only setUp is searched,
    // so a new case must raise broken there.
    if (Contains(GetParam().setUp, "broken")) test::ExpectCaughtExceptions();
    for (const auto& event : Split(GetParam().setUp, ' ', true)) {
        Raise(EventName::FromContent(event));
    }
    NotingState::steps.clear();

    // "close:B" closes B by name, as a state that ends itself does; "raise:B:e" raises e for B.
    for (const auto& event : Split(GetParam().event, ' ', true)) {
        // The number of parts tells the forms apart: swapC gives one, close:B two and
        // raise:B:swapC three.
        const auto parts = Split(event, ':', true);
        if (parts.size() == 2 && parts[0] == "close") {
            // Closing by name works under a cover too. With A B C open, close:B notes only -B: C
            // stays on top, and A, still covered, is not resumed.
            CloseState(parts[1]);
        } else if (parts.size() == 3 && parts[0] == "raise") {
            // A raise for a covered state waits until its cover closes. With A B C open,
            // raise:B:swapC changes nothing at first; Pop then closes C, resumes B and replaces it
            // with a new C. Once B has closed, a B opened later does not inherit the wait. Pop
            // itself does not wait and closes the covered state at once.
            RaiseForState(parts[1], EventName::FromContent(parts[2]));
        } else {
            Raise(EventName::FromContent(event));
        }
    }

    EXPECT_EQ(Join(NotingState::steps, ", "), GetParam().steps);
    EXPECT_EQ(Join(machine->StateStack(), " "), GetParam().stack);
}

// Over A B C, a plain toA does nothing, while raise:C:toA speaks for the top state and unwinds to
// the A below: -C, -B, A resumed.
const Case kCases[] = {
    {"Push", "", "pushB", "A paused, +B", "A B"},
    {"Replace", "pushB", "swapC", "-B, +C", "A C"},
    {"Clear", "pushB", "onlyC", "-B, -A, +C", "C"},
    {"Unwind", "pushB pushC", "raise:C:toA", "-C, -B, A resumed", "A"},
    // A raise that speaks for no state (a link, a reward handed out) never takes down what covers
    // the state it leads to: that state is entered already, and shows once the covers close.
    {"UnwindOnlyForAState", "pushB pushC", "toA", "", "A B C"},
    {"PushOfAStateBeneathACover", "pushB pushC", "pushB", "", "A B C"},
    {"ToItself", "", "toA", "A resumed", "A"},
    {"Unknown", "", "swapC", "", "A"},
    {"LastStateStays", "", "Pop", "", "A"},
    {"BackPops", "pushB", "Back", "-B, A resumed", "A"},
    {"BackNeedsTheFlag", "pushC", "Back", "", "A C"},
    {"EntryByEvent", "", "toY", "A paused, +M, +Y", "A M Y"},
    {"InnerMachineFirst", "toM innerY", "Pop", "-Y, X resumed", "A M X"},
    {"ParentPopsMachine", "toM", "Pop", "-M, -X, A resumed", "A"},
    {"PopFromEnter", "", "bounce", "A paused, +Bounce, -Bounce, A resumed", "A"},
    {"PopState", "pushB", "close", "-B, A resumed", "A"},
    {"PushFromExit", "noisy", "Pop", "-Noisy, A paused, +C", "A C"},
    {"ManagerThatThrew", "broken", "Pop", "-Broken, A resumed", "A"},
    {"CloseTop", "pushB", "close:B", "-B, A resumed", "A"},
    {"CloseBeneathAnother", "pushB pushC", "close:B", "-B", "A C"},
    {"CloseWhatIsNotOpen", "pushC", "close:B", "", "A C"},
    {"CloseKeepsTheBase", "", "close:A", "", "A"},
    {"CloseInsideAMachine", "toM innerY pushB", "close:Y", "-Y", "A M X B"},
    {"RaiseForTheTop", "pushB", "raise:B:swapC", "-B, +C", "A C"},
    {"RaiseForACoveredState", "pushB pushC", "raise:B:swapC", "", "A B C"},
    {"RaiseOnceTheCoverCloses", "pushB pushC", "raise:B:swapC Pop", "-C, B resumed, -B, +C", "A C"},
    {"RaiseInsideACoveredMachine", "toM pushB", "raise:X:innerY Pop",
     "-B, M resumed, X resumed, X paused, +Y", "A M X Y"},
    {"RaiseForAVisitThatEnded", "pushB pushC", "raise:B:swapC close:B pushB Pop",
     "-B, C paused, +B, -B, C resumed", "A C"},
    // Its Exit opens it again at once: the raise was the last visit's.
    {"RaiseForAVisitThatEndedAsAnotherBegan", "pushAgain pushC", "raise:Again:swapC close:Again",
     "-Again, C paused, +Again", "A C Again"},
    // Asked twice while covered, the way on is taken once.
    {"RaiseTwiceForACoveredState", "pushB", "raise:A:pushC raise:A:pushC Pop Pop",
     "-B, A resumed, A paused, +C, -C, A resumed", "A"},
    {"RaiseForWhatIsNotOpen", "", "raise:B:swapC", "", "A"},
    {"RaisePopForACoveredState", "pushB pushC", "raise:B:Pop", "-B", "A C"},
};
INSTANTIATE_TEST_SUITE_P(Cases, StateMachineTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(StateMachinePartsTest, APartSpeaksOnlyForTheStateWhoseScreenHoldsIt) {
    const auto machine = test::Spawn<GlobalStateMachineStateManager>(
        R"(<Object with="StateManagerRegister GlobalStateMachineStateManager"/>)");
    machine->Initialize({{"test", AnyTemplate::Parse(kFlow)}});
    Raise(EventName::FromContent("pushB"));
    Raise(EventName::FromContent("pushC"));
    // Spawned under B's manager, which makes this object a part of B's screen; the next one has no
    // state above it.
    const auto ofB =
        test::Spawn("<Object/>", StateManagerRegister::Instance()->TryGetStateManager("B"));
    const auto ofNone = test::Spawn("<Object/>");

    // Such as a screen that is closing, its state gone.
    Close(*ofNone->GetTransform());
    EXPECT_EQ(Join(machine->StateStack(), " "), "A B C");
    Raise(*ofB->GetTransform(), EventName::FromContent("swapC"));
    EXPECT_EQ(Join(machine->StateStack(), " "), "A B C");
    // Closing C uncovers B, whose waiting swapC now runs and replaces it, so the C in the final
    // stack is a new one.
    Raise(kPopEvent);
    EXPECT_EQ(Join(machine->StateStack(), " "), "A C");
}

TEST(FlowGraphTest, ReportsWhatAuthorsGetWrong) {
    const FlowGraph graph({{"test", AnyTemplate::Parse(R"(<Flow>
        <Machine name="Root" start="A"/>
        <State name="A"/><State name="A"/><State name="Island"/>
        <On event="go" from="A" push="Nowhere"/>
        <On event="again" from="A" push="A"/><On event="again" from="A" goto="A"/>
    </Flow>)")}});
    std::vector<std::string> reasons;
    for (const auto& problem : graph.Problems()) reasons.push_back(problem.reason);
    // The list must hold these four and no more, in any order. A counts as reached because the
    // machine starts there.
    EXPECT_THAT(reasons, testing::UnorderedElementsAre("state 'A' is declared twice",
                                                       "unknown state 'Nowhere'",
                                                       "event 'again' already leads out of 'A'",
                                                       "no way leads into state 'Island'"));
}

TEST(FlowGraphTest, TheContentCheckNamesEventsThatLeadNowhereAndMissingTexts) {
    test::UseContent({{"Tips.flow.xml", R"(<Flow>
        <Machine name="Root" start="Tips"/><State name="Tips" with="NotingState"/>
        <On event="OpenTips" from="*" push="Tips"/>
        <Later event="OpenCalendar" by="calendar"/><Later event="OpenTips"/>
    </Flow>)"},
                      {"TipsPopup.xml", R"(<Object>
        <Object with="UI" closeEvent="OpenTips"/>
        <Object with="UI" closeEvent="OpenTip"/><Object with="UI" closeEvent="OpenCalendar"/>
        <Object with="UI" closeEvent="Pop"/><Object with="UI" closes="true"/>
        <Object with="UIWidget" event="Pop"/><Object with="UIWidget" closes="true"/>
        </Object>)"},
                      {"tips.en.json", "{\"TipsTitle\": \"Tips\",\n\"TipsNext\": \"Next\"}"},
                      {"tips.es.json", "{}"}});
    const auto problems = ContentReport::CheckEverything().Problems();
    for (const char* problem : {"TipsPopup.xml:3: no flow handles the event 'OpenTip'",
                                "TipsPopup.xml:4: a screen closes its own state by closes=",
                                "TipsPopup.xml:5: a screen closes its own state by closes=",
                                "Tips.flow.xml: event 'OpenTips' leads somewhere now",
                                "tips.es.json: lacks \"TipsNext\" (line 2"}) {
        EXPECT_THAT(problems, testing::Contains(testing::HasSubstr(problem)));
    }
    // No way handles OpenCalendar, but a Later names it, which is enough to keep it out of the
    // report.
    EXPECT_THAT(problems, Not(testing::Contains(testing::HasSubstr("'OpenCalendar'"))));
}

// Code raises only what it declares: a name in quotes is no event.
static_assert(!std::is_convertible_v<const char*, EventName>);
// Only implicit conversion is ruled out; EventName::FromContent remains the way in for names that
// come as text.
static_assert(!std::is_convertible_v<std::string, EventName>);

TEST(FlowGraphTest, TheContentCheckNamesAnEventThatTheCodeMisspells) {
    test::UseContent({{"Tips.flow.xml", R"(<Flow>
        <Machine name="Root" start="Tips"/><State name="Tips" with="NotingState"/>
        <On event="OpenTips" from="*" push="Tips"/><Later event="OpenCalendar" by="calendar"/>
    </Flow>)"}});
    // Three ways for a declared event to be in order: a flow handles it, a Later names it, or the
    // code itself listens for it.
    const Event handled{"OpenTips"}, later{"OpenCalendar"}, heard{"Paused", Event::HeardByCode()};
    const Event misspelt{"OpenTisp"};
    // Counts back to the declaration just above, so these two lines have to stay together.
    const int line = __LINE__ - 1;
    const auto problems = ContentReport::CheckEverything().Problems();
    EXPECT_THAT(problems, testing::Contains(testing::HasSubstr(
                              Format("tests/game/flow/StateMachineTest.cpp:{0}: no flow handles "
                                     "the event 'OpenTisp' that the code declares",
                                     line))));
    for (const char* name : {"OpenTips", "OpenCalendar", "Paused"}) {
        EXPECT_THAT(problems,
                    Not(testing::Contains(testing::HasSubstr(Format("event '{0}' that", name)))));
    }
}

TEST(TabStateInfoTest, TheFirstMarkedTabOpensUntilItsMarkIsCleared) {
    TabStateInfoSO tabs;
    tabs.tabStates.resize(2);
    tabs.tabStates[0].stateMachineEvent = "board";
    tabs.tabStates[1].stateMachineEvent = "chat";
    EXPECT_FALSE(tabs.TrySetTabForState("shop"));
    EXPECT_FALSE(tabs.GetTabByEvent());
    // chat is marked first but stands second in tabStates. The order of the list decides, so board
    // is returned.
    tabs.TrySetTabForState("chat", "reply");
    tabs.TrySetTabForState("board");
    EXPECT_EQ(tabs.GetTabByEvent()->stateMachineEvent, "board");
    // Clears the mark of board alone; chat still has its own, along with the action given to it
    // earlier.
    tabs.ResetToDefault("board");
    EXPECT_EQ(tabs.GetTabByEvent()->actionToExecute, "reply");
}

}  // namespace
}  // namespace corvane::flow
