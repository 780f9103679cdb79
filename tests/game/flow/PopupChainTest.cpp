#include "game/core/Core.h"
#include "game/flow/public/GlobalStateMachineStateManager.h"
#include "game/flow/public/WorldMapStateManager.h"
#include "game/level/public/LevelProgressManager.h"
#include "support/Scene.h"

namespace corvane::flow {
namespace {

std::vector<std::string> shown;

/// A step that opens a popup once, noting its place.
template <AutoPopup Place>
AutoPopupResult ShowOnce(WorldMapStateManager&) {
    const std::string name = ToString(Place);
    if (std::ranges::count(shown, name) > 0) return AutoPopupResult::Pass;
    shown.push_back(name);
    Raise("popup");
    return AutoPopupResult::Shown;
}

TEST(PopupChainTest, OpensOnePopupPerPassInOrderAndEndsWithTheFinalAction) {
    level::LevelProgressManager::SetNarrativeId();  // or the opening scene would be due
    using enum AutoPopup;
    const AutoPopupStep last(BattlePassTrail, ShowOnce<BattlePassTrail>);
    const AutoPopupStep second(DailyRewards, ShowOnce<DailyRewards>);
    const AutoPopupStep first(Deal, ShowOnce<Deal>);
    const auto machine = test::Spawn<GlobalStateMachineStateManager>(
        R"(<Object with="StateManagerRegister GlobalStateMachineStateManager"/>)");
    machine->Initialize({{"test", AnyTemplate::Parse(R"(<Flow>
        <Machine name="Root" start="WorldMap"/>
        <State name="WorldMap" with="WorldMapStateManager" keep="true"/>
        <State name="Popup"/>
        <On event="popup" from="WorldMap" push="Popup"/>
    </Flow>)")}});
    const auto map = WorldMapStateManager::Instance();
    bool isBusy = true;
    map->HoldFinalAction([&] { return isBusy; });

    Fire<ContinueWithAutopopup>();
    test::Step(5);
    EXPECT_THAT(shown, testing::ElementsAre(ToString(Deal)));
    Pop();
    EXPECT_FALSE(map->AutoPopupCheckFinished);
    Pop();
    test::Step(5);
    EXPECT_TRUE(map->AutoPopupCheckFinished);
    EXPECT_THAT(shown, testing::ElementsAre(ToString(Deal), ToString(DailyRewards)));

    isBusy = false;
    test::Step(5);
    EXPECT_EQ(shown.back(), ToString(BattlePassTrail));
    Pop();
    test::Step(5);
    EXPECT_TRUE(map->IsIdle());
}

}  // namespace
}  // namespace corvane::flow
