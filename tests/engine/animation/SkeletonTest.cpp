/*
 * Plays animations on a two-bone figure and checks where its hand stands and what it reports. The
 * fixture writes completed animations and raised events into one log, so a single string proves
 * both their number and their order. Tests set or queue animations on a track, run the clock, and
 * compare the log or the hand's position with what the clip lengths give.
 */
#include "engine/animation/Skeleton.h"

#include <set>

#include "support/Scene.h"

namespace corvane::test {

// The skeleton is spawned by its member initialiser before the constructor's body gives it data
// and handlers. The log mixes two kinds of name: "Step" and "Half" are events, the others are
// animations that completed a round.
class SkeletonTest : public testing::Test {
protected:
    SkeletonTest() {
        skeleton->SetData(SkeletonData::Parse(R"(<Skeleton>
            <Bone name="body"><Bone name="hand" pos="100,0"/></Bone>
            <Clip name="Walk" length="0.5" x="10"><Event name="Step" at="0"/></Clip>
            <Clip name="Bow" length="1" rotate="90"/>
            <Clip name="Reach" length="1"><Track target="hand" x="50"/></Clip>
            <Clip name="Sway" length="1" loop="true" rate="10" ease="Linear">
              <Track target="hand" x="0; 50"/><Event name="Half" at="0.5"/>
            </Clip>
            <Clip name="Lean" length="1" rate="10" ease="Linear"><Track target="hand" x="0; -50"/></Clip>
          </Skeleton>)"));
        skeleton->completed.Add([this](const TrackEntry& entry) { log += entry.name + " "; });
        skeleton->eventRaised.Add([this](const std::string& name) { log += name + " "; });
    }

    const Ref<Skeleton> skeleton = Spawn<Skeleton>();
    std::string log;
};

TEST_F(SkeletonTest, ReportsEveryRoundAndTakesTheQueuedOneAtARoundsEnd) {
    skeleton->SetAnimation(0, "Walk", true);
    RunFor(0.7);
    // Bow is queued 0.7 s in, during Walk's second round. At 0.9 s Walk still plays; at 1.0 its
    // round ends and Bow takes over, to end at 2.0.
    const auto bow = skeleton->AddAnimation(0, "Bow", false);
    RunFor(0.2);
    EXPECT_EQ(skeleton->Current()->name, "Walk");
    RunFor(3);
    EXPECT_EQ(log, "Step Walk Step Walk Bow ");
    EXPECT_TRUE(bow->IsComplete());
}

TEST_F(SkeletonTest, TracksCombineAndChildrenFollowTheirParents) {
    skeleton->SetAnimation(0, "Bow", false);
    skeleton->SetAnimation(1, "Reach", false);
    RunFor(0.3);
    // Reach moves the hand from 100 to 150 along the body, and Bow turns the body by 90 degrees,
    // so the hand ends up at (0, 150). With the tracks cleared it is back at 100, and flipX
    // mirrors that to -100.
    EXPECT_NEAR(glm::distance(skeleton->BonePosition("hand"), Vec2(0, 150)), 0, 0.01);
    skeleton->ClearTracks();
    skeleton->flipX = true;
    RunFor(0.3);
    EXPECT_EQ(skeleton->BonePosition("hand"), Vec2(-100, 0));
}

// An unknown animation completes instead of blocking whoever waits for it, but as a pause holds
// everything, only in the first frame after it.
TEST_F(SkeletonTest, StandsStillWhilePausedAndCompletesAnUnknownAnimation) {
    skeleton->SetAnimation(0, "Nope", false);
    skeleton->isPaused = true;
    RunFor(1);
    EXPECT_EQ(log, "");
    skeleton->isPaused = false;
    Step();
    EXPECT_EQ(log, "Nope ");
}

/// Where the hand stands in the figure's own space, frame by frame.
std::set<float> HandPlaces(Skeleton& skeleton, int frames, Vec2 step = {0, 0}) {
    // The figure's own position is taken off, so moving it adds no places. While the clip moves
    // the hand, the size of the set is the number of poses shown.
    std::set<float> places;
    for (int frame = 0; frame < frames; ++frame) {
        skeleton.GetTransform()->SetPosition(skeleton.GetTransform()->Position() + step);
        Step();
        places.insert(skeleton.BonePosition("hand").x - skeleton.GetTransform()->Position().x);
    }
    return places;
}

TEST_F(SkeletonTest, HoldsTheRatedPoseBetweenTicksAndKeepsTheTimesOfEvents) {
    // Ten poses a second at sixty frames.
    skeleton->SetAnimation(0, "Sway", true);
    // 27 frames are 0.45 s, which is four or five poses, and end just before the event at 0.5. The
    // next 0.05 s reach it, and 0.6 s more pass the end of the round.
    const auto places = HandPlaces(*skeleton, 27);
    EXPECT_GE(places.size(), 4u);
    EXPECT_LE(places.size(), 5u);
    EXPECT_EQ(log, "");
    RunFor(0.05);
    EXPECT_EQ(log, "Half ");
    RunFor(0.6);
    EXPECT_EQ(log, "Half Sway ");
}

TEST_F(SkeletonTest, PosesEveryFrameWhileMovedOrEasingIntoAnotherClip) {
    skeleton->SetAnimation(0, "Sway", true);
    RunFor(0.3);
    EXPECT_EQ(HandPlaces(*skeleton, 12, {3, 0}).size(), 12u);
    // The easing lasts 0.5 s. The 12 frames below cover its first 0.2 s, and RunFor(0.3) ends it,
    // so only then does the rate of ten poses a second apply again. Lean is still playing
    // throughout: 0.2 + 0.3 + 0.45 is less than its one second.
    skeleton->mix = 0.5f;
    skeleton->SetAnimation(0, "Lean", false);
    EXPECT_EQ(HandPlaces(*skeleton, 12).size(), 12u);
    RunFor(0.3);
    EXPECT_LE(HandPlaces(*skeleton, 27).size(), 5u);
}

TEST_F(SkeletonTest, SurvivesBeingDestroyedOnCompletion) {
    // The fixture's handler was added first, so it logs "Bow " before this one destroys the
    // object. Neither another round of Bow nor Reach may follow, yet the queued entry must report
    // that it is done.
    skeleton->completed.Add([this] { DestroyImmediate(skeleton->Object()); });
    skeleton->SetAnimation(0, "Bow", true);
    const auto queued = skeleton->AddAnimation(0, "Reach", false);
    RunFor(3);
    EXPECT_EQ(log, "Bow ");
    EXPECT_TRUE(queued->IsDone());
}

}  // namespace corvane::test
