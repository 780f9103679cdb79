#include "game/core/Core.h"
#include "game/core/flow/WorldMapStateManager.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "support/Scene.h"

namespace corvane::flow {
namespace {

std::vector<std::string> shown;

/// A step that opens a popup once, noting its place.
template <const char* Place>
AutoPopupResult ShowOnce(WorldMapStateManager&) {
    const std::string name = Place;
    if (std::ranges::count(shown, name) > 0) return AutoPopupResult::Pass;
    shown.push_back(name);
    Raise("popup");
    return AutoPopupResult::Shown;
}

constexpr char Deal[] = "Deal";
constexpr char DailyRewards[] = "DailyRewards";
constexpr char FinalWord[] = "FinalWord";
constexpr char Unplaced[] = "Unplaced";

TEST(PopupChainTest, OpensOnePopupPerPassInOrderAndEndsWithTheFinalAction) {
    // Two features place their steps, each in its own file; the chain is both, by order.
    test::UseContent({{"deals/Popups.json", R"({"$type": "StepPlaces", "chain": "PopupChain",
        "places": [{"name": "Deal", "phase": "selection", "order": 70},
                   {"name": "FinalWord", "phase": "final", "order": 370}]})"},
                      {"rewards/Popups.json", R"({"$type": "StepPlaces", "chain": "PopupChain",
        "places": [{"name": "DailyRewards", "phase": "selection", "order": 150}]})"}});
    const AutoPopupStep last(FinalWord, ShowOnce<FinalWord>);
    const AutoPopupStep second(DailyRewards, ShowOnce<DailyRewards>);
    const AutoPopupStep first(Deal, ShowOnce<Deal>);
    const AutoPopupStep never(Unplaced, ShowOnce<Unplaced>);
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
    EXPECT_THAT(shown, testing::ElementsAre(Deal));
    Pop();
    EXPECT_FALSE(map->AutoPopupCheckFinished);
    Pop();
    test::Step(5);
    EXPECT_TRUE(map->AutoPopupCheckFinished);
    EXPECT_THAT(shown, testing::ElementsAre(Deal, DailyRewards));

    isBusy = false;
    test::Step(5);
    EXPECT_EQ(shown.back(), FinalWord);
    Pop();
    test::Step(5);
    EXPECT_TRUE(map->IsIdle());
    EXPECT_EQ(std::ranges::count(shown, std::string(Unplaced)), 0);
}

TEST(PopupChainTest, TheContentCheckFindsPlacesThatClashAndStepsWithoutAPlace) {
    test::UseContent({{"a/Popups.json", R"({"$type": "StepPlaces", "chain": "PopupChain",
        "places": [{"name": "Deal", "phase": "selection", "order": 70}]})"},
                      {"b/Popups.json", R"({"$type": "StepPlaces", "chain": "PopupChain",
        "places": [{"name": "Deal", "phase": "selection", "order": 80},
                   {"name": "Race", "phase": "selection", "order": 70}]})"}});
    const AutoPopupStep placed(Deal, ShowOnce<Deal>);
    const AutoPopupStep unplaced(Unplaced, ShowOnce<Unplaced>);
    const std::string problems = Join(ContentReport::CheckEverything().Problems(), "\n");
    EXPECT_THAT(problems, testing::HasSubstr("b/Popups.json:"));
    EXPECT_THAT(problems, testing::HasSubstr("'Deal' has more than one place in 'PopupChain'"));
    EXPECT_THAT(problems, testing::HasSubstr("'Race' shares the order 70"));
    EXPECT_THAT(problems,
                testing::HasSubstr("the step 'Unplaced' has no place in the chain 'PopupChain'"));
}

}  // namespace
}  // namespace corvane::flow
