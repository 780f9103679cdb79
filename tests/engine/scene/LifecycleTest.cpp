/*
 * Drives components frame by frame and checks the order of their hooks, destruction from within
 * callbacks, scene loads and the timing of routines. Witness writes its hooks to the shared list
 * calls, which the tests compare after stepping. An exact comparison needs the list cleared first
 * of what spawning or earlier frames wrote.
 */
#include "support/Scene.h"

namespace corvane::test {
namespace {

using testing::ElementsAre;

std::vector<std::string> calls;

/// Records its hooks, and runs what a test gives it.
class Witness : public Component {
    COMPONENT(Witness, Component)

public:
    // The note comes before the callback, so a call is recorded even when the callback destroys
    // this component.
    void Hear() {
        Note("heard");
        onHear();
    }
    // The first turn runs before the first wait, so turns is 1 as soon as the routine is started.
    // The loop has no exit of its own: it ends when the routine is stopped, its object goes or
    // eachTurn throws.
    Routine Count(Action<> eachTurn) {
        for (;;) {
            ++turns;
            eachTurn();
            co_await Seconds(1);
        }
    }

    Action<> onUpdate;
    Action<> onHear;
    int turns = 0;

private:
    void Note(const std::string& hook) { calls.push_back(Name() + " " + hook); }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    // Leaves no note, so frames do not fill the list; an empty onUpdate does nothing.
    void Update() override { onUpdate(); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};
REGISTER(Witness);

TEST(Lifecycle, HooksRunInOrderAndWaitForTheFirstActivation) {
    // The inactive "c" must add no entry at all, neither on waking nor on destruction, since it
    // was never activated.
    const auto root = Spawn(R"(<Witness name="a"><Witness name="b"/>
                               <Witness name="c" active="false"/></Witness>)");
    Step();
    EXPECT_THAT(calls,
                ElementsAre("a awake", "b awake", "a enable", "b enable", "a start", "b start"));
    calls.clear();
    Destroy(root);
    // Destruction waits for the next frame, so the reference still holds here and turns false
    // after the step.
    EXPECT_TRUE(root);
    Step();
    EXPECT_FALSE(root);
    // The order among objects torn down together is left open.
    EXPECT_THAT(calls,
                testing::UnorderedElementsAre("a disable", "b disable", "a destroy", "b destroy"));
    EXPECT_ANY_THROW(root->Name());
}

TEST(Lifecycle, AThrowingHookIsCountedAndTheFrameGoesOn) {
    int updates = 0;
    // Using an empty Ref throws, so this hook fails in both frames: two caught exceptions, while
    // the other Witness still gets its two updates.
    Spawn<Witness>()->onUpdate = [] { Ref<GameObject>()->Name(); };
    Spawn<Witness>()->onUpdate = [&] { ++updates; };
    ExpectCaughtExceptions(2);
    Step(2);
    EXPECT_EQ(updates, 2);
}

TEST(Lifecycle, AnObjectMayDestroyItselfInItsOwnUpdateRoutineOrHandler) {
    const auto updating = Spawn<Witness>();
    // The reference is captured by value, so the callback does not depend on the test's local
    // variable.
    updating->onUpdate = [=] { DestroyImmediate(updating->Object()); };
    const auto counting = Spawn<Witness>();
    counting->StartRoutine(counting->Count([=] {
        // Turn 1 runs inside StartRoutine; waiting for turn 2 makes the object go while its
        // resumed routine is running.
        if (counting->turns == 2) DestroyImmediate(counting->Object());
    }));
    const auto hearing = Spawn<Witness>();
    hearing->onHear = [=] { DestroyImmediate(hearing->Object()); };
    Event<> event;
    event.Add(hearing, &Witness::Hear);
    event();
    RunFor(3);
    // The owner is gone since the first call, so this one must reach nobody and "test heard" stays
    // at one entry.
    event();
    EXPECT_FALSE(updating || counting || hearing);
    EXPECT_THAT(calls, testing::Contains("test heard").Times(1));
}

/// Has no per-frame hooks of its own.
class Quiet : public Component {
    COMPONENT(Quiet, Component)
};
REGISTER(Quiet);

/// Adds them below a class that has none, without a description of its own.
class Chatty : public Quiet {
    void Update() override { calls.push_back(Name() + " update"); }
    void LateUpdate() override { calls.push_back(Name() + " late"); }
};

TEST(Lifecycle, PerFrameHooksRunInOrderOfEnablingAlsoInAClassWithoutDescription) {
    const auto first = Spawn<Witness>(R"(<Witness name="first"/>)");
    GameObject::Create("quiet")->AddComponent<Quiet>();
    GameObject::Create("chatty")->AddComponent<Chatty>();
    const auto last = Spawn<Witness>(R"(<Witness name="last"/>)");
    for (const auto& witness : {first, last}) {
        witness->onUpdate = [=] { calls.push_back(witness->Name() + " update"); };
    }
    // Enabling again puts first at the end of the order, which becomes chatty, last, first. The
    // late hook runs after every object's update, so "chatty late" closes the frame.
    first->SetEnabled(false);
    first->SetEnabled(true);
    // Takes the start notes and the first updates out of the way, so that the next frame is
    // compared alone.
    Step();
    calls.clear();
    Step();
    EXPECT_THAT(calls, ElementsAre("chatty update", "last update", "first update", "chatty late"));
}

TEST(Lifecycle, ASceneMayBeUnloadedDuringADispatch) {
    UseContent({{"Empty.scene.xml", "<Scene/>"}});
    const auto first = Spawn<Witness>(R"(<Witness name="first"/>)");
    const auto second = Spawn<Witness>(R"(<Witness name="second"/>)");
    const auto kept = Spawn<Witness>(R"(<Witness name="kept"/>)");
    DontDestroyOnLoad(kept);
    // The load is asked for in the middle of the dispatch: second, though subscribed, must no
    // longer be heard, while kept, which outlives the scene, still is.
    first->onHear = [] { Scenes::Load("Empty"); };
    Event<> event;
    for (const auto& witness : {first, second, kept}) event.Add(witness, &Witness::Hear);
    event();
    Step();
    EXPECT_FALSE(first || second);
    EXPECT_THAT(calls, testing::Not(testing::Contains("second heard")));
    EXPECT_THAT(calls, testing::Contains("kept heard"));
}

TEST(Lifecycle, AnAsynchronousLoadAnswersLaterAndKeepsTheSceneOnFailure) {
    UseContent({{"Next.scene.xml", R"(<Scene><Object name="next"/></Scene>)"}});
    const auto old = GameObject::Create("old");
    // A scene that does not exist is reported through the handle, in a later frame: it ends as
    // done and failed, with the old scene untouched.
    const auto missing = Scenes::LoadAsync("Nowhere");
    EXPECT_FALSE(missing->IsDone());
    ASSERT_TRUE(RunUntil([&] { return missing->IsDone(); }));
    EXPECT_TRUE(missing->hasFailed && old);

    const auto load = Scenes::LoadAsync("Next");
    // Holds back the switch of scenes, so old must outlive a second of frames; allowing it lets
    // the load finish and replace old.
    load->allowActivation = false;
    RunFor(1);
    EXPECT_TRUE(old);
    load->allowActivation = true;
    ASSERT_TRUE(RunUntil([&] { return load->IsDone(); }));
    EXPECT_TRUE(FindObject("next") && !old);
}

TEST(Callbacks, AreComparedByOwnerAndMethodAndFallSilentWithTheOwner) {
    const auto witness = Spawn<Witness>();
    calls.clear();
    Event<> event;
    event.Add(witness, &Witness::Hear);
    // The same owner and method count as one subscription, so one call gives one entry and a
    // single Remove silences it.
    event.Add(witness, &Witness::Hear);
    event();
    event.Remove(witness, &Witness::Hear);
    event();
    EXPECT_THAT(calls, ElementsAre("test heard"));

    // Bound to witness as its owner. Both the posted call and the direct one below come after the
    // owner is destroyed and must not run the body, which would fail the test.
    const Action<> late(witness, [] { FAIL(); });
    Frame::Post(late);
    DestroyImmediate(witness->Object());
    Step(2);
    late();
}

TEST(Routines, RunAtOnceFollowScaledTimeAndStopWithTheirObject) {
    const auto witness = Spawn<Witness>();
    const RoutineHandle routine = witness->StartRoutine(witness->Count({}));
    EXPECT_EQ(witness->turns, 1);
    bool hasRealTimePassed = false;
    bool hasShownTimePassed = false;
    // The two timers differ in what they count: the skip of five seconds satisfies the first,
    // while the second needs two seconds of frames. RunFor(3) supplies those even at a time scale
    // of 0.
    witness->AfterRealSeconds(2, [&] { hasRealTimePassed = true; });
    witness->AfterUnscaledSeconds(2, [&] { hasShownTimePassed = true; });
    // A suspend is real time, but nothing of the game is seen meanwhile.
    Clock::Skip(5);
    Step();
    EXPECT_TRUE(hasRealTimePassed);
    EXPECT_FALSE(hasShownTimePassed);
    Clock::SetTimeScale(0);
    RunFor(3);
    EXPECT_TRUE(hasShownTimePassed);
    Clock::SetTimeScale(2);
    // At scale 2, 1.1 seconds make 2.2 scaled ones, enough for two more waits of one second: turns
    // goes from 1 to 3.
    RunFor(1.1);
    EXPECT_EQ(witness->turns, 3);
    // Deactivating ends the routine for good; activating again does not resume it, so turns stays
    // at 3.
    witness->SetActive(false);
    witness->SetActive(true);
    RunFor(2);
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(witness->turns, 3);
}

TEST(Routines, MayStopThemselves) {
    const auto witness = Spawn<Witness>();
    witness->StartRoutine(witness->Count([=] {
        // Stops the routine from inside its own turn, so the wait that follows must never resume.
        if (witness->turns == 2) witness->StopAllRoutines();
    }));
    RunFor(5);
    EXPECT_EQ(witness->turns, 2);
}

Routine Inner(bool throws) {
    co_await NextFrame();
    if (throws) throw std::runtime_error("inner");
    calls.push_back("inner");
}

Routine Outer(const bool* isOpen) {
    co_await Inner(false);
    // The lambda refers to the parameter in this coroutine's own frame, which lives on through the
    // wait. The flag behind the pointer belongs to the test and must outlive the routine.
    co_await Until([&] { return *isOpen; });
    calls.push_back("outer");
    // The exception passes through this wait and ends Outer too, so the line after it is not
    // reached and one exception is caught in all.
    co_await Inner(true);
    calls.push_back("never");
}

TEST(Routines, NestAndEndOnAnInnerException) {
    const auto witness = Spawn<Witness>();
    Step();
    calls.clear();
    bool isOpen = false;
    const RoutineHandle routine = witness->StartRoutine(Outer(&isOpen));
    Step(5);
    EXPECT_THAT(calls, ElementsAre("inner"));
    isOpen = true;
    ExpectCaughtExceptions();
    Step(5);
    EXPECT_THAT(calls, ElementsAre("inner", "outer"));
    EXPECT_TRUE(routine.IsDone());
}

}  // namespace
}  // namespace corvane::test
