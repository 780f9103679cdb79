#include <regex>

#include "engine/support/Boundary.h"
#include "game/core/flow/WorldMapStateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/flow/statemachine/FlowTags.h"
#include "game/flow/statemachine/GlobalStateMachineStateManager.h"
#include "support/Scene.h"

namespace corvane::flow {
namespace {

constexpr double kLongestOwnEnding = 5;

/// The game's own flow, started on the map, with a way from the map into every state and a plain
/// screen that may open over any of them.
std::vector<FlowFile> EveryStateOverTheMap() {
    std::vector<FlowFile> files = FlowGraph::ContentFiles();
    std::string ways;
    for (FlowFile& file : files) {
        for (const auto& state : file.root->GetComponentsInChildren<tags::State>(true)) {
            ways += Format(R"(<On event="walk{0}" from="WorldMap" push="{0}"/>)", state->Name());
        }
        const std::string xml = ContentIndex::Read(file.path);
        static const std::regex rootStart(R"((<Machine name="Root"[^>]*start=")[^"]*")");
        if (std::regex_search(xml, rootStart)) {
            file.root = AnyTemplate::Parse(std::regex_replace(xml, rootStart, "$1WorldMap\""));
        }
    }
    files.push_back({"test", AnyTemplate::Parse(Format(R"(<Flow>
        <State name="Cover"/>
        <On event="cover" from="*" push="Cover"/>
        {0}
    </Flow>)",
                                                       ways))});
    return files;
}

TEST(SelfClosingStatesTest, AStateThatEndsItselfUnderAnotherClosesOnlyItself) {
    const auto machine = test::Spawn<GlobalStateMachineStateManager>(
        R"(<Object with="StateManagerRegister GlobalStateMachineStateManager"/>)");
    // Entered out of their context, many managers fail at something; their boundaries hold.
    const int caughtBefore = CaughtExceptionCount();
    test::Spawn(R"(<Object with="GameUIInteractionBlockManager">
        <Object name="interactionBlocker" active="false"/>
    </Object>)");
    const auto files = EveryStateOverTheMap();
    machine->Initialize(files);
    std::vector<std::string> closedThemselves;
    for (const auto& declaration : machine->Graph().Declarations()) {
        const std::string state = declaration->Name();
        if (state == "Root" || state == "WorldMap" || state == "Cover") continue;
        SCOPED_TRACE(state);
        Raise(EventName::FromContent("walk" + state));
        Raise(EventName::FromContent("cover"));
        const auto isOver = [&] { return !IsStateQueued(state) || !IsStateQueued("Cover"); };
        test::RunUntil(isOver, kLongestOwnEnding);
        // The screen opened over the state is still there while the state is; a state that
        // leads elsewhere may take both away at once.
        EXPECT_TRUE(IsStateQueued("Cover") || !IsStateQueued(state));
        Close("Cover");
        test::RunUntil([&] { return !IsStateQueued(state); }, kLongestOwnEnding);
        if (!IsStateQueued(state)) closedThemselves.push_back(state);
        if (!IsStateQueued("WorldMap")) {
            // It took the player to another scene; the next state starts on the map again.
            machine->Graph().Root()->Exit();
            machine->Graph().Root()->Enter("walk");
            continue;
        }
        // What waits for the player, or opened on its way out, is left for the map.
        for (int tries = 0; tries < 3 && machine->StateStack().size() > 1; ++tries) {
            Raise(kWorldMapEvent);
            test::Step(2);
        }
        EXPECT_EQ(Join(machine->StateStack(), " "), "WorldMap");
        EXPECT_FALSE(ui::GameUIInteractionBlockManager::IsUiBlockerOn());
    }
    EXPECT_THAT(closedThemselves, testing::Contains("Trail"));
    test::ExpectCaughtExceptions(CaughtExceptionCount() - caughtBefore);
}

}  // namespace
}  // namespace corvane::flow
