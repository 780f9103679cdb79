/*
 * Tests the logic behind three debug views: the stack of flow states, the on-screen log and the
 * form for trying backend calls. Leaf, Machine and Line build small inputs, and the results are
 * compared as lists or text. The console tests depend on the order of calls, because logging,
 * pausing, searching and resetting act on what the console has stored so far.
 */
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/debug/apitest/ApiTest.h"
#include "game/debug/console/LogConsole.h"
#include "game/debug/overlay/StateMachineDebug.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using debug::CapturedLogType;
using debug::LogConsole;
using debug::LogData;
using flow::StateView;

StateView Leaf(std::string name, bool isActive, std::vector<std::string> events = {}) {
    return {.name = std::move(name), .isActive = isActive, .events = std::move(events)};
}

StateView Machine(std::string name, bool isActive, std::vector<StateView> queue,
                  std::vector<std::string> events, std::vector<std::string> common) {
    // The bare true in third place sets a machine apart from a Leaf, which leaves that field at
    // its default.
    return {std::move(name),  isActive,          true,
            std::move(queue), std::move(events), std::move(common)};
}

TEST(DebugOverlay, TheStackRunsFromTheCurrentStateToTheRootAndEachEventComesOnce) {
    // Root holds A and B; B is a machine that holds C and D.
    const StateView root =
        Machine("Root", true,
                {Leaf("A", false, {"ToA"}),
                 Machine("B", true, {Leaf("C", false, {"FromC"}), Leaf("D", true, {"Open", "Pop"})},
                         {"Leave", "Open"}, {"Help", "Open"})},
                {}, {"GoToWorldMap", "Help"});
    debug::StateMachineDebug model;
    ASSERT_TRUE(model.UpdatePossibleStateMachineEvents(root));

    std::vector<std::string> names;
    for (const auto& state : model.queuedStatesList) names.push_back(state.name);
    EXPECT_THAT(names, testing::ElementsAre("D", "C", "B", "A", "Root"));
    // Pop heads the list in any case. D adds Open, then B its common Help before its own Leave,
    // and Root GoToWorldMap; repeats of Open and Help are skipped. ToA and FromC are missing
    // because A and C are not active, although both appear in the stack.
    EXPECT_THAT(model.possibleEventsList,
                testing::ElementsAre("Pop", "Open", "Help", "Leave", "GoToWorldMap"));
    EXPECT_EQ(model.CurrentState(), "D");
    EXPECT_EQ(model.GetOpenStateMachineStackState(), "D\nC\nB\nA\nRoot\n");
    EXPECT_FALSE(model.queuedStatesList[1].isActive);

    // A machine with nothing entered stops the reading where it stands.
    EXPECT_FALSE(model.UpdatePossibleStateMachineEvents(Machine("Root", true, {}, {}, {"X"})));
    // The failed reading leaves only Pop: even the machine's common X is not collected, and
    // nothing from the earlier call remains.
    EXPECT_THAT(model.possibleEventsList, testing::ElementsAre("Pop"));
}

LogData Line(CapturedLogType type, std::string text) {
    return {.info = std::move(text), .logType = type};
}

TEST(DebugConsole, TheQueueIsBoundedAndTheDisplayFollowsItUnlessPaused) {
    LogConsole console;
    console.queueSize = 3;
    console.HandleLog(Line(CapturedLogType::Warning, "careful"));
    EXPECT_THAT(console.logs, testing::ElementsAre("[Warning] : careful"));
    for (const char* text : {"one", "two", "three"})
        console.HandleLog(Line(CapturedLogType::Log, text));
    // Four lines went through a queue of three, so the oldest, the warning, is gone.
    EXPECT_THAT(console.logs, testing::ElementsAre("[Log] : one", "[Log] : two", "[Log] : three"));

    console.Pause();
    console.HandleLog(Line(CapturedLogType::Error, "late"));
    EXPECT_EQ(console.logs.back(), "[Log] : three");
    console.UnPause();
    // While paused the display keeps its last state; the next line after UnPause brings it up to
    // date.
    console.HandleLog(Line(CapturedLogType::Error, "later"));
    EXPECT_EQ(console.logs.back(), "[Error] : later");
}

TEST(DebugConsole, SearchFreezesAFilteredCopyUntilReset) {
    LogConsole console;
    for (const char* text : {"an err", "ERRor two", "fine", "Err three"})
        console.HandleLog(Line(CapturedLogType::Log, text));
    console.Search();  // nothing typed: nothing happens
    EXPECT_FALSE(console.searching);

    console.search = "err";
    console.Search();
    EXPECT_TRUE(console.searching && console.paused);
    // Matching ignores case, so three of the four lines stay and only "fine" drops out.
    EXPECT_EQ(console.logs.size(), 3u);
    console.HandleLog(Line(CapturedLogType::Log, "err four"));
    EXPECT_EQ(console.logs.size(), 3u);

    console.Reset();
    EXPECT_FALSE(console.searching || console.paused);
    EXPECT_EQ(console.search, "");
    // The line logged during the search was stored though not shown: four before it and this one
    // make five.
    EXPECT_EQ(console.logs.size(), 5u);
}

TEST(DebugConsole, EachSaveWritesEverySaveSoFar) {
    LogConsole console;
    console.HandleLog(Line(CapturedLogType::Log, "a"));
    const std::string path = Paths::Data() + "/OnscreenLogs.txt";
    ASSERT_TRUE(console.SaveLogsToFile(path));
    EXPECT_EQ(ReadFile(path), "[Log] : a\n");
    ASSERT_TRUE(console.SaveLogsToFile(path));
    // A line logged once stands twice in the file now, since a save adds to the earlier ones and
    // does not replace them.
    EXPECT_EQ(ReadFile(path), "[Log] : a\n[Log] : a\n");
}

TEST(DebugApiTest, KeysLabelsAndPayloads) {
    EXPECT_EQ(debug::ButtonLabel("claim_daily-reward"), "claim daily reward");
    EXPECT_EQ(debug::CleanKey("  "), "");
    EXPECT_EQ(debug::CleanKey(" a b "), "ab");
    // A pair with an empty key is dropped, and for a repeated key the last value wins: a ends as
    // 3. Values stay strings.
    EXPECT_EQ(debug::BuildPayload({{"a", "1"}, {"", "x"}, {"b", "2"}, {"a", "3"}}).Dump(),
              R"({"a":"3","b":"2"})");
}

TEST(DebugApiTest, AnAnswerShowsItsDetailApartFromTheRest) {
    const auto success = Json::Object({{"data", Json::Object({{"coins", 5}})}, {"code", 200}});
    const std::string shown = debug::DescribeAnswer(true, success);
    EXPECT_THAT(shown, testing::HasSubstr(">Success: True<"));
    const auto data = shown.find(">data: ");
    const auto rest = shown.find(">res: ");
    // data has to come first, or the length rest - data below would wrap round, both being
    // unsigned.
    ASSERT_TRUE(data != std::string::npos && rest != std::string::npos && data < rest);
    EXPECT_THAT(shown.substr(data, rest - data), testing::HasSubstr(R"("coins": 5)"));
    EXPECT_THAT(shown.substr(rest), testing::HasSubstr(R"("code": 200)"));
    EXPECT_THAT(shown.substr(rest), testing::Not(testing::HasSubstr("coins")));

    EXPECT_THAT(debug::DescribeAnswer(true, Json()), testing::HasSubstr(">res: null<"));
    const std::string failed =
        debug::DescribeAnswer(false, backend::FunctionExecutionError{"Timeout", "slow"});
    EXPECT_THAT(failed, testing::HasSubstr(">Success: False<"));
    EXPECT_THAT(failed, testing::HasSubstr(">error: {"));
    EXPECT_THAT(failed, testing::HasSubstr(R"("Message": "slow")"));
}

}  // namespace
}  // namespace corvane::test
