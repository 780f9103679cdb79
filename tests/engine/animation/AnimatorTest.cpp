/*
 * Plays clips on small spawned objects and checks the poses, states, events and callbacks that
 * come of them. SpawnChest gives most tests the same object and clip set. A test starts a clip
 * with Play, moves the game on with Step or RunFor at sixty frames a second, then reads the
 * transform, CurrentState or a log that the handlers write. Expected values follow from the time
 * run so far, so the order and length of the runs matter.
 */
#include "engine/animation/Animator.h"

#include <set>

#include "support/Scene.h"

namespace corvane::test {

namespace {

// The numbers here feed the tests below. The rest pose is x 100 and scale 2; Open adds its x to
// the rest and multiplies its scale by it. Open passes on to Shine, which loops and touches
// neither. Idle has no clip of its own and is only a state that the transitions lead into and out
// of.
Ref<Animator> SpawnChest() {
    const auto animator = Spawn<Animator>(
        R"(<Object with="Animator" pos="100 0" scale="2 2"><Object name="lid"/></Object>)");
    animator->clips = ClipSet::Parse(R"(<Clips>
        <Clip name="Open" length="1" next="Shine" ease="Linear" x="0; 50" scale="1; 3">
          <Track target="lid" active="0.5: false" size="0,0; 8,4"/>
          <Event name="Start" at="0"/><Event name="End"/>
        </Clip>
        <Clip name="Shine" length="0.5" loop="true"><Event name="Start" at="0"/></Clip>
        <Transition from="Shine" to="Idle" when="fuel &lt; 0"/>
        <Transition from="Idle" to="Open" trigger="Knock"/>
      </Clips>)");
    return animator;
}

}  // namespace

TEST(Animator, MovesFromTheRestPoseAndReturnsToIt) {
    const auto animator = SpawnChest();
    const auto at = animator->GetTransform();
    const Playback playback = animator->Play("Open");
    // At 0.4 of a linear one-second clip the offset is 20, so x is 100 + 20 = 120, and the factor
    // is 1.8, so the scale is 2 * 1.8 = 3.6.
    RunFor(0.4);
    EXPECT_NEAR(at->Position().x, 120, 1);
    EXPECT_NEAR(at->Scale().x, 3.6, 0.1);
    EXPECT_FALSE(playback.IsDone());

    // 1.1 s in all, just past the end of Open. Shine moves nothing, so position and scale are back
    // at rest, while what the track set on the lid, its size and its being inactive, stays.
    RunFor(0.7);
    EXPECT_TRUE(playback.IsDone());
    EXPECT_EQ(animator->CurrentState(), "Shine");
    EXPECT_EQ(at->Position(), Vec2(100, 0));
    EXPECT_EQ(at->Scale(), Vec2(2, 2));
    const auto lid = animator->Object()->Find("lid");
    EXPECT_FALSE(lid->IsActiveSelf());
    EXPECT_EQ(lid->GetTransform()->Size(), Vec2(8, 4));
}

TEST(Animator, RaisesEachEventOncePerRound) {
    const auto animator = SpawnChest();
    std::string log;
    animator->On("Start", [&] { log += "start "; });
    animator->On("End", [&] { log += "end "; });
    // At double speed 0.9 s plays 1.8 s of clips: Open takes the first second, then rounds of
    // Shine begin at 1.0 and 1.5, each raising "start". The third would begin at 2.0. The End
    // event has no time of its own and comes at the clip's end, before the callback.
    animator->speed = 2;
    animator->Play("Open", [&] { log += "done "; });
    RunFor(0.9);
    EXPECT_EQ(log, "start end done start start ");
}

TEST(Animator, ShowsASlowClipAtItsRateAndKeepsTheTimesOfItsEvents) {
    // At 60 frames a second, ten poses a second from the animator or from the clip itself.
    for (const bool isClipRate : {false, true}) {
        const auto animator = SpawnChest();
        if (isClipRate) {
            animator->clips = ClipSet::Parse(R"(<Clips>
                <Clip name="Open" length="1" ease="Linear" x="0; 50" rate="10"><Event name="End"/></Clip>
              </Clips>)");
        } else {
            animator->rate = 10;
        }
        std::string log;
        animator->On("End", [&] { log += "end "; });
        animator->Play("Open", [&] { log += "done "; });
        std::set<float> shown;
        // 54 frames are 0.9 s, so about nine poses are shown, give or take one for where the ticks
        // fall. The clip has not ended yet, hence the empty log; the 0.2 s that follow carry it
        // past its end.
        for (int frame = 0; frame < 54; ++frame) {
            Step();
            shown.insert(animator->GetTransform()->Position().x);
        }
        EXPECT_GE(shown.size(), 8u) << isClipRate;
        EXPECT_LE(shown.size(), 10u) << isClipRate;
        EXPECT_EQ(log, "") << isClipRate;
        RunFor(0.2);
        EXPECT_EQ(log, "end done ") << isClipRate;
    }
}

TEST(Animator, KeepsToItsRateAcrossTheRoundsOfALoop) {
    // A round of 0.75 s ends between two of the clock's tenths: no pose may fall there.
    const auto animator = SpawnChest();
    animator->clips = ClipSet::Parse(R"(<Clips>
        <Clip name="Drift" length="0.75" loop="true" ease="Linear" x="0; 50" rate="10"/>
      </Clips>)");
    animator->Play("Drift");
    Step();
    float shownX = animator->GetTransform()->Position().x;
    // The number of the current tenth of a second. A pose may change only in a frame where this
    // number has changed since the frame before.
    auto tick = static_cast<std::int64_t>(std::floor(Clock::RealTime() * 10));
    int poses = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        const auto now = static_cast<std::int64_t>(std::floor(Clock::RealTime() * 10));
        const float x = animator->GetTransform()->Position().x;
        if (x != shownX) {
            EXPECT_NE(now, tick) << "frame " << frame << " at " << Clock::RealTime();
            ++poses;
        }
        shownX = x;
        tick = now;
    }
    // 240 frames are 4 s, or about 40 tenths. The lower bound keeps the test from passing on an
    // animator that hardly moves.
    EXPECT_GE(poses, 35);
}

TEST(Animator, FollowsParametersAndTriggers) {
    const auto animator = SpawnChest();
    animator->Play("Shine");
    // No transition leads out of Shine on Knock, so the state stays. Only once fuel is below zero
    // and a frame has passed is the state Idle, from which Knock leads to Open at once, with no
    // further step.
    animator->SetTrigger("Knock");
    EXPECT_EQ(animator->CurrentState(), "Shine");
    animator->SetFloat("fuel", -1);
    Step();
    animator->SetTrigger("Knock");
    EXPECT_EQ(animator->CurrentState(), "Open");
}

// The handler destroys the animator while it is raising the event. The clip's own callback must
// then stay silent, and the playback, which outlives the animator, must still report that it is
// done.
TEST(Animator, SurvivesBeingDestroyedInItsOwnEvent) {
    const auto animator = SpawnChest();
    animator->On("End", [=] { DestroyImmediate(animator->Object()); });
    const Playback playback = animator->Play("Open", [] { FAIL(); });
    RunFor(2);
    EXPECT_TRUE(playback.IsDone());
}

TEST(Animator, RenamesSharedClipsAndStartsOverWhenShownAgain) {
    const auto animator = Spawn<Animator>(R"(<Animator states="Show=PopIn>Pulse" play="Show"/>)");
    RunFor(0.6);
    EXPECT_EQ(animator->CurrentState(), "Pulse");
    // Hiding the object in the middle of Pulse puts its scale back to rest, and showing it again
    // starts from the `play` state rather than from where it stopped.
    animator->SetActive(false);
    EXPECT_EQ(animator->GetTransform()->Scale(), Vec2(1, 1));
    animator->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Show");
}

// Code that waits for a clip must not hang when there is none: the playback is done as soon as
// Play returns, and the callback has run by the next frame.
TEST(Animator, AMissingClipHoldsNothingUp) {
    bool hasEnded = false;
    EXPECT_TRUE(SpawnChest()->Play("Nope", [&] { hasEnded = true; }).IsDone());
    Step();
    EXPECT_TRUE(hasEnded);
}

TEST(ClipSet, NamesTheLineOfAFault) {
    // Each fault sits in a clip on the second line of the text, so the message must hold ":2:".
    // Among them are key times that run backwards, an ease that does not exist, a value that is no
    // number, and references to a clip that is not in the set.
    for (const std::string clip :
         {R"(x="1: 0; 0: 1")", R"(x="0 Wobbly: 1")", R"(x="0; 1")", R"(alpha="0: much")",
          R"(loop="true")", R"(next="Nope")", R"(like="Nope")"}) {
        EXPECT_THAT([&] { ClipSet::Parse("<Clips>\n<Clip name='A' " + clip + "/></Clips>"); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(":2:")))
            << clip;
    }
}

}  // namespace corvane::test
