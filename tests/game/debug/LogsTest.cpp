/*
 * Writes lines through Log and reads them back from LogManager, which filters them by a level mask
 * and a text; ProcessLogs then turns lines into text and LocalLogWriter saves them as a file.
 * LogManager is one shared instance whose lines outlast a test, so tests that read it clear it
 * first or measure from CapturedCount. The last two tests read the context block, which
 * AdditionalLogData builds from the game's current state.
 */
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/debug/logs/AdditionalLogData.h"
#include "game/debug/logs/LogCapture.h"
#include "game/debug/logs/LogExport.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/sync/GameDataManager.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using debug::CapturedLogType;
using debug::LogData;
using debug::LogManager;

std::vector<std::string> InfosOf(const std::vector<LogData>& logs) {
    std::vector<std::string> infos;
    for (const LogData& line : logs) infos.push_back(line.info);
    return infos;
}

TEST(DebugLogs, TheGamesLogIsCapturedByLevelAndFound) {
    auto& logs = LogManager::Instance();
    logs.ClearLogs();
    Log::Info("Flow", "entered WorldMap");
    Log::Warning("Api", "player offline");
    Log::Error("Store", "ERROR reading the wallet");
    Log::Debug("Kitchen", "plate ready");

    // Lines come back oldest first, with the tag in brackets as part of the text, which is why a
    // search can find a tag.
    EXPECT_THAT(InfosOf(logs.GetLogs()),
                testing::ElementsAre("[Flow] entered WorldMap", "[Api] player offline",
                                     "[Store] ERROR reading the wallet", "[Kitchen] plate ready"));
    EXPECT_EQ(logs.GetLogs()[2].logType, CapturedLogType::Error);
    EXPECT_THAT(logs.GetLogs()[0].time,
                testing::MatchesRegex("[01][0-9]:[0-5][0-9]:[0-5][0-9] [AP]M"));

    struct Case {
        int mask;
        const char* text;
        std::size_t found;
    };
    // A line must pass both the mask and the text. Mask 0 finds nothing, and an empty text lets
    // every line of the chosen levels through: Log finds 2, since Info and Debug are both captured
    // as Log. Case is ignored, so "error" finds "ERROR reading" and "FLOW" finds the tag "[Flow]".
    // "offline" stands in a warning, so the Log mask alone misses it.
    for (const Case& each :
         {Case{0, "", 0}, Case{int(CapturedLogType::Log), "", 2},
          Case{int(CapturedLogType::Warning) | int(CapturedLogType::Error), "", 2},
          Case{debug::kAllLogTypes, "error", 1}, Case{debug::kAllLogTypes, "FLOW", 1},
          Case{int(CapturedLogType::Log), "offline", 0}}) {
        EXPECT_EQ(logs.GetLogs(each.mask, each.text).size(), each.found)
            << each.mask << " " << each.text;
    }

    logs.ClearLogs();
    EXPECT_TRUE(logs.GetLogs().empty());
}

TEST(DebugLogs, ALineKeepsTheCallsThatLedToIt) {
    auto& logs = LogManager::Instance();
    logs.ClearLogs();
    Log::Warning("Api", "player offline");
    // Held as a string of its own, so that the second read below is compared with what the first
    // one gave.
    const std::string stack = logs.GetLogs().at(0).stackstrace;
    EXPECT_THAT(stack, testing::StartsWith("zivoduv-tests("));
    EXPECT_THAT(stack, testing::HasSubstr("\nzivoduv-tests("));
    // Frames name the module without its folder, so no path of the machine gets into a log.
    EXPECT_THAT(stack, testing::Not(testing::HasSubstr("/")));
    EXPECT_EQ(logs.GetLogs().at(0).stackstrace, stack);
}

TEST(DebugLogs, CaptureKeepsOnlyTheNewestLines) {
    auto& logs = LogManager::Instance();
    // The count runs on over the whole process, so the test compares differences and needs no
    // clearing first.
    const std::uint64_t before = logs.CapturedCount();
    for (std::size_t line = 0; line < LogManager::kMaxLines + 5; ++line)
        Log::Info("Spam", std::to_string(line));
    const auto kept = logs.GetLogs();
    ASSERT_EQ(kept.size(), LogManager::kMaxLines);
    // Lines are numbered from 0, so the last of kMaxLines + 5 carries kMaxLines + 4. It must be
    // the one kept, while the oldest make room.
    EXPECT_EQ(kept.back().info, "[Spam] " + std::to_string(LogManager::kMaxLines + 4));
    EXPECT_EQ(logs.CapturedCount() - before, LogManager::kMaxLines + 5);

    // The count serves as a bookmark that has to stay good across a clear: it is taken before
    // ClearLogs, and still just the line written afterwards is new to it.
    const std::uint64_t seen = logs.CapturedCount();
    logs.ClearLogs();
    Log::Info("Spam", "after");
    EXPECT_THAT(InfosOf(logs.CapturedSince(seen)), testing::ElementsAre("[Spam] after"));
}

TEST(DebugLogs, NoLinesExportAsTheEndAlone) {
    EXPECT_EQ(debug::ProcessLogs({}), "End of logs.\n");
    EXPECT_EQ(debug::ProcessLogs({{"[A] b", "", CapturedLogType::Log, "10:05:33 AM"}}),
              "[10:05:33 AM]\n\n[A] b\n\n\n-----------------------------------------------\n\n"
              "End of logs.\n");
}

TEST(DebugLogs, AnExportIsANewFileOfTheLogsFolderOnly) {
    using debug::LocalLogWriter;
    // The time is passed in, so the file name can be foretold: 10:05:33 becomes 10_05_33 in it,
    // and the year is left out.
    const DateTime when(2026, 12, 18, 10, 5, 33);
    const std::vector<LogData> lines = {{"[A] hello", "", CapturedLogType::Warning, "10:05:30 AM"}};

    const auto saved = LocalLogWriter::WriteLogs(lines, "CONTEXT", "crash", "It froze", when);
    EXPECT_EQ(saved.error, "");
    EXPECT_EQ(saved.path, Paths::Data() + "/Logs/crash - 18 December - 10_05_33 AM.txt");
    const auto text = ReadFile(saved.path);
    ASSERT_TRUE(text);
    // The player's comment opens the file, then come the lines and their end mark, and the context
    // closes it.
    EXPECT_THAT(*text, testing::StartsWith("It froze\n\n[10:05:30 AM]\n\n[A] hello"));
    EXPECT_THAT(*text, testing::EndsWith("End of logs.\n\nCONTEXT"));

    // The same name in the same second would replace it: it is refused and the file stays.
    EXPECT_EQ(LocalLogWriter::WriteLogs({}, "", "crash", "", when).error, "DebugLogsFileExists");
    EXPECT_EQ(ReadFile(saved.path), text);

    // Names that are empty or blank, hold a slash, backslash, colon or tab, or start with a dot.
    // Each must give an error and no path.
    for (const char* name : {"", "   ", "../crash", "a/b", "/etc/passwd", "..", ".hidden", "a\\b",
                             "c:x", "tab\tname"}) {
        const auto refused = LocalLogWriter::WriteLogs(lines, "", name, "", when);
        EXPECT_EQ(refused.path, "") << name;
        EXPECT_NE(refused.error, "") << name;
    }
    // One file in all shows that the refused names left nothing behind; this needs the folder to
    // be empty when the test starts.
    EXPECT_EQ(ListFiles(LocalLogWriter::Folder()).size(), 1u);
    EXPECT_EQ(LocalLogWriter::CheckFileName(""), "DebugLogsNeedName");
}

TEST(DebugLogs, TheContextBlockSaysHowThePlayerLoggedInAndEndsWithTheBlocker) {
    persistence::GameDataManager::SetLastSessionLoginWith(
        persistence::AuthenticationType::CorvaneId);
    const std::string block = debug::AdditionalLogData::GetData();
    EXPECT_THAT(block, testing::StartsWith("\n\n\nAdditional Info\n"));
    EXPECT_THAT(block, testing::HasSubstr("LastSessionLoginWith : CorvaneId\n"));
    EXPECT_THAT(block, testing::HasSubstr("Last unlocked world: 1\n"));
    EXPECT_THAT(block, testing::HasSubstr("Firebase environment: ZIVODUV\n"));
    // No login hub runs here, so there is no session whose kind could be told.
    EXPECT_THAT(block, testing::Not(testing::HasSubstr("AuthTypeUsed")));
    EXPECT_THAT(block, testing::EndsWith("GameUIInteractionBlockManager -> IsOn: False\n"));
    // The first letter is left off so that the check covers both "Ticket" and "ticket".
    EXPECT_THAT(block, testing::Not(testing::HasSubstr("icket")));
}

TEST(DebugLogs, TheContextBlockCountsTheRestaurantWithinItsWorld) {
    // Restaurant 1 of world 2 must be shown as 1, not as a number that runs on from the
    // restaurants of world 1.
    persistence::gameDataRecord->progress.currentWorld = 2;
    persistence::gameDataRecord->progress.currentRestaurant = 1;
    const std::string block = debug::AdditionalLogData::GetData();
    EXPECT_THAT(block, testing::HasSubstr("Current restaurant id: 1\nCurrent world: 2\n"));
}

}  // namespace
}  // namespace corvane::test
