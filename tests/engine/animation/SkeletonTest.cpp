#include "engine/animation/Skeleton.h"

#include "support/Scene.h"

namespace corvane::test {

class SkeletonTest : public testing::Test {
protected:
    SkeletonTest() {
        skeleton->SetData(SkeletonData::Parse(R"(<Skeleton>
            <Bone name="body"><Bone name="hand" pos="100,0"/></Bone>
            <Clip name="Walk" length="0.5" x="10"><Event name="Step" at="0"/></Clip>
            <Clip name="Bow" length="1" rotate="90"/>
            <Clip name="Reach" length="1"><Track target="hand" x="50"/></Clip>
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
    EXPECT_NEAR(glm::distance(skeleton->BonePosition("hand"), Vec2(0, 150)), 0, 0.01);
    skeleton->ClearTracks();
    skeleton->flipX = true;
    RunFor(0.3);
    EXPECT_EQ(skeleton->BonePosition("hand"), Vec2(-100, 0));
}

TEST_F(SkeletonTest, StandsStillWhilePausedAndCompletesAnUnknownAnimation) {
    skeleton->SetAnimation(0, "Nope", false);
    skeleton->isPaused = true;
    RunFor(1);
    EXPECT_EQ(log, "");
    skeleton->isPaused = false;
    Step();
    EXPECT_EQ(log, "Nope ");
}

TEST_F(SkeletonTest, SurvivesBeingDestroyedOnCompletion) {
    skeleton->completed.Add([this] { DestroyImmediate(skeleton->Object()); });
    skeleton->SetAnimation(0, "Bow", true);
    const auto queued = skeleton->AddAnimation(0, "Reach", false);
    RunFor(3);
    EXPECT_EQ(log, "Bow ");
    EXPECT_TRUE(queued->IsDone());
}

}  // namespace corvane::test
