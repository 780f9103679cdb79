/*
 * Checks how a link becomes a screen: the part before the question mark is looked up in the
 * content's link tables, the event found there is raised, and the flow decides which state it
 * pushes. The content check reads the same tables and reports links that no flow answers or that
 * two tables claim. Restaurant links also carry an address, which must be well formed and name an
 * open restaurant.
 */
#include "game/core/states/StateEvent.h"
#include "game/flow/public/DeepLinks.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "support/Scene.h"

namespace corvane::flow {
namespace {

// The second link is dead on purpose: the flow below has no transition for OpenVoid, which the
// content check has to report.
constexpr char kLinks[] = R"({"$type": "DeepLinks", "links": [
    {"path": "open_album", "event": "OpenAlbum"}, {"path": "open_void", "event": "OpenVoid"}]})";
constexpr char kFlow[] = R"(<Flow>
    <Machine name="Root" start="Home"/>
    <State name="Home" with="StateManager"/>
    <State name="Album" with="StateManager"/>
    <On event="OpenAlbum" from="Home" push="Album"/>
</Flow>)";

TEST(DeepLinksTest, ALinkOpensTheScreenThatItsFeatureNamesWhateverItsQuery) {
    test::UseContent({{"album/Links.json", kLinks}});
    const auto machine = test::Spawn<GlobalStateMachineStateManager>(
        R"(<Object with="StateManagerRegister GlobalStateMachineStateManager"/>)");
    machine->Initialize({{"test", AnyTemplate::Parse(kFlow)}});

    EXPECT_FALSE(NavigateTo("open_nothing"));
    EXPECT_FALSE(IsStateQueued(std::string_view("Album")));
    EXPECT_TRUE(NavigateTo("open_album?page=2"));
    // No frame runs after the link is followed, so the state is looked for in the queue.
    EXPECT_TRUE(IsStateQueued(std::string_view("Album")));
}

TEST(DeepLinksTest, TheContentCheckFindsLinksThatLeadNowhereOrTwoWays) {
    // The third file gives open_album a second event, OpenOther, so the same path leads two ways.
    test::UseContent({{"album/Links.json", kLinks},
                      {"album/Album.flow.xml", kFlow},
                      {"other/Links.json", R"({"$type": "DeepLinks", "links": [
                          {"path": "open_album", "event": "OpenOther"}]})"}});
    const std::string problems = Join(ContentReport::CheckEverything().Problems(), "\n");
    EXPECT_THAT(problems,
                testing::HasSubstr("the link 'open_void' raises 'OpenVoid', which no flow"));
    EXPECT_THAT(problems, testing::HasSubstr("other/Links.json:"));
    EXPECT_THAT(problems, testing::HasSubstr("the link 'open_album' leads to more than one event"));
}

}  // namespace
}  // namespace corvane::flow

namespace corvane::flow {
namespace {

TEST(DeepLinksTest, ARestaurantLinkLeadsOnlyToAnOpenRestaurantThatItNamesWell) {
    using level::LevelProgressManager;
    LevelProgressManager::UpdateProgressData(1, 1);
    // Each link fails for its own reason: w9r9 is not open at this progress, w1 names no
    // restaurant, place is the wrong key, wxr1 has a letter for its world number, and the last has
    // a second question mark.
    for (const char* link : {"goto_restaurant?restaurant=w9r9", "goto_restaurant?restaurant=w1",
                             "goto_restaurant?place=w1r1", "goto_restaurant?restaurant=wxr1",
                             "goto_restaurant?restaurant=w1r1?restaurant=w1r1"}) {
        EXPECT_FALSE(NavigateTo(link)) << link;
    }
    EXPECT_TRUE(NavigateTo("goto_restaurant?restaurant=w1r1"));
    EXPECT_EQ(LevelProgressManager::GetCurrentWorld(), 1u);
    EXPECT_EQ(LevelProgressManager::GetCurrentRestaurant(), 1u);
}

}  // namespace
}  // namespace corvane::flow
