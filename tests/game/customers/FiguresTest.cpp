/*
 * Runs clips on one spawned skeleton and checks which of them finish and in what order. The
 * skeleton carries both components under test, and each test drives one of them. Both tests read
 * the same string, to which the completed signal adds a clip's name when it ends, so a test must
 * run long enough before it compares.
 */
#include <gtest/gtest.h>

#include "game/customers/figure/NPCSkelEvents.h"
#include "game/customers/figure/SkeletonController.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace customers;

class Figures : public testing::Test {
protected:
    Figures() {
        skeleton->SetData(SkeletonData::Parse(R"(<Skeleton>
            <Bone name="body"/>
            <Clip name="Transition" length="1" x="10"/>
            <Clip name="Cheer" length="1" y="10"/>
            <Clip name="Sulk" length="1" rotate="10"/>
          </Skeleton>)"));
        skeleton->completed.Add([this](const TrackEntry& entry) { played += entry.name + " "; });
    }

    const Ref<Skeleton> skeleton = Spawn<Skeleton>(R"(
        <Skeleton with="SpecialSkeletonController">
          <With type="NPCSkelEvents" npcSkelData='[
            {"emotionState": "emotesHappy", "animation": "Cheer"},
            {"emotionState": "idleAngry", "animation": "Sulk"}]'/>
        </Skeleton>)");
    std::string played;
};

TEST_F(Figures, ASpecialFigurePassesThroughItsTransition) {
    const auto figure = skeleton->GetComponent<SpecialSkeletonController>();
    figure->PlayAnimation("Cheer", false);
    figure->AddAnimation("Sulk", false);
    RunFor(5);
    EXPECT_EQ(played, "Transition Cheer Transition Sulk ");
}

TEST_F(Figures, ABystanderActsTheEmotionsItKnows) {
    const auto bystander = skeleton->GetComponent<NPCSkelEvents>();
    bystander->TriggerAndSetEmotion(NpcEmotion::emotesHappy);
    bystander->TriggerAndAddEmotion(NpcEmotion::idleAngry);
    // walkHappy has no entry in npcSkelData and leaves the queue alone. Cheer ends at 1; Sulk
    // repeats and ends at 2 and 3, inside the 3.5.
    bystander->TriggerAndSetEmotion(NpcEmotion::walkHappy);
    RunFor(3.5);
    EXPECT_EQ(played, "Cheer Sulk Sulk ");
}

}  // namespace
}  // namespace corvane::test
