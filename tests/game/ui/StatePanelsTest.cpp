/*
 * Drives panels through showing and hiding in simulated time. One test appends four panel events
 * to a single string, so a repeated or misplaced event shows up at once. The other passes a
 * stopped clock between panels: one clip event stops the global time scale, and hiding a different
 * panel starts it again.
 */
#include "engine/animation/Animator.h"
#include "game/ui/entities/BaseState.h"
#include "support/Scene.h"

namespace corvane::ui {
namespace {

using namespace test;

TEST(BaseState, ReportsEachStepOnceAndIsGoneOnlyAfterItsClip) {
    const auto panel = Spawn<BaseState>(
        R"(<BaseState with="Animator" states="Show=PopIn Hide=PopOut" active="false"/>)");
    std::string steps;
    panel->ShowEvent.Add([&] { steps += "show "; });
    panel->OnShownEvent.Add([&] { steps += "shown "; });
    panel->HideEvent.Add([&] { steps += "hide "; });
    panel->OnHiddenEvent.Add([&] { steps += "hidden"; });

    panel->ShowPanel(true);
    // This call finds the panel already on its way in and must not add a second "show".
    panel->ShowPanel(true);
    EXPECT_EQ(panel->Status(), PopupStatus::Showing);
    RunFor(1.5);
    panel->HidePanel(true);
    Step();
    EXPECT_TRUE(panel->Object()->IsActive());
    RunFor(0.5);
    EXPECT_FALSE(panel->Object()->IsActive());
    EXPECT_EQ(steps, "show shown hide hidden");
}

TEST(StatePanels, OneStopsTimeAndAnotherLetsItRunAgain) {
    UseContent(
        {{"Panel.clips.xml",
          R"(<Clips><Clip name="IntroNupgrade" length="1"/><Clip name="PauseMenuAnimation" length="1"/>
                     <Clip name="Offer" length="1"><Event name="PauseGameTimeWithDelay"/></Clip></Clips>)"},
         {"ui/Common.clips.xml", "<Clips/>"}});
    EXPECT_EQ(Spawn<Animator>(R"(<Animator with="LevelFailState" clips="Panel"/>)")->CurrentState(),
              "IntroNupgrade");
    Spawn(R"(<Animator with="PostGameBoosterState" clips="Panel" play="Offer"/>)");
    // Time still runs 3.5 seconds in and stands still by 4.5, so the stop comes well after the
    // one-second clip.
    RunFor(3.5);
    EXPECT_EQ(Clock::TimeScale(), 1);
    RunFor(1);
    EXPECT_EQ(Clock::TimeScale(), 0);
    Spawn<BaseState>(R"(<Animator with="PauseState" clips="Panel"/>)")->HidePanel(false);
    EXPECT_EQ(Clock::TimeScale(), 1);
}

}  // namespace
}  // namespace corvane::ui
