// The level generator: writes each restaurant's levels and upgrade tables from its short table,
// and every restaurant's achievements from the one table they share. Its commands turn the
// designers' sheets, exported as CSV, into the files that the game reads.

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "Achievements.h"
#include "Levels.h"
#include "Sheets.h"
#include "engine/Engine.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/support/ProgramVersion.h"
#include "game/achievements/Definitions.h"
#include "game/room/PlayerRoomConfig.h"

using namespace corvane;
using namespace corvane::generate;

namespace {

// Counts the characters of the value alone, without its indent or the name before it.
constexpr std::size_t kLongestInlineValue = 96;

/// Indents only what does not fit on a line, so that a change of balance reads well in a diff.
std::string Print(const Json& json, const std::string& indent = "") {
    // Tried afresh at each depth, so a long list of short objects gets one line per object.
    if (std::string line = json.Dump(); line.size() <= kLongestInlineValue) return line;
    const std::string inner = indent + "  ";
    std::vector<std::string> lines;
    for (const Json& item : json.Items()) lines.push_back(inner + Print(item, inner));
    for (const auto& [name, value] : json.Members()) {
        // Dumping the name as JSON adds its quotes and escapes.
        lines.push_back(inner + Json(name).Dump() + ": " + Print(value, inner));
    }
    // The last line gets the outer indent, which puts the closing bracket under the start of the
    // line that opened it.
    const std::string body = "\n" + Join(lines, ",\n") + "\n" + indent;
    return json.IsArray() ? "[" + body + "]" : "{" + body + "}";
}

template <class Table>
Table Read(const std::string& path) {
    // An unreadable file reaches the parser as empty text, whereas ReadSheet reports it by path.
    return FromJson<Table>(Json::Parse(ReadFile(path).value_or("")));
}

/// False if the file does not hold this value afterwards.
bool Keep(const std::string& path, const Json& json, bool isOnlyChecking) {
    const std::string text = Print(json) + "\n";
    // A file that already matches is neither rewritten nor mentioned, so it keeps its modification
    // time. A missing one never matches.
    if (ReadFile(path) == text) return true;
    // The order matters: a check stops before anything touches the disk, and the folder has to
    // exist before the file is written. A failed write is also printed as out of date.
    const bool isWritten = !isOnlyChecking &&
                           MakeFolder(std::filesystem::path(path).parent_path()) &&
                           WriteFile(path, text);
    fmt::print("{} {}\n", isWritten ? "Wrote" : "Out of date:", path);
    return isWritten;
}

constexpr char kUsage[] = R"(Usage: zivoduv-generate [--check]
       zivoduv-generate achievements SHEET.csv [-o OUT]
       zivoduv-generate segments SHEET.csv [-o OUT]
       zivoduv-generate room GIFTS.csv TASKS.csv... [-o OUT]
       zivoduv-generate calendar FOLDER [--waves N] [-o OUT]
)";

Json ReadSheet(const std::string& path) {
    const auto text = ReadFile(path);
    if (!text) throw std::runtime_error("cannot read " + path);
    return ReadCsv(*text);
}

/// Turns one sheet, or several, into a file of the game, to OUT or to the standard output. The
/// room takes its gift sheet and then one task sheet per room; the calendar takes a folder with one
/// sheet per table, named as the table.
int ConvertSheets(std::vector<std::string> arguments) {
    std::string out;
    // Used by the calendar command alone. A value after --waves that is not a number becomes 0.
    int waves = 10;
    // Takes the options out wherever they stand, so that the command and its files remain in
    // order. An option without a value after it is left in and counts as an ordinary argument.
    for (auto it = arguments.begin(); it != arguments.end();) {
        if ((*it == "-o" || *it == "--waves") && it + 1 != arguments.end()) {
            if (*it == "-o")
                out = it[1];
            else
                waves = ParseInt(it[1]).value_or(0);
            // Erasing returns the position after the removed pair, so this branch must not advance
            // the iterator as the other does.
            it = arguments.erase(it, it + 2);
        } else {
            ++it;
        }
    }
    const std::string command = arguments.front();
    const std::vector<std::string> files(arguments.begin() + 1, arguments.end());
    std::string text;
    if (command == "achievements" && files.size() == 1) {
        // The converter takes JSON text with the rows under a named member, hence the wrapping and
        // the dump.
        const Json sheet = Json::Object({{"achievements", ReadSheet(files[0])}});
        text = achievements::AchievementDataConverter::ConvertJson(sheet.Dump());
    } else if (command == "segments" && files.size() == 1) {
        const Json sheet = Json::Object({{"Segments", ReadSheet(files[0])}});
        text = achievements::SegmentDataConverter::ConvertJson(sheet.Dump());
    } else if (command == "room" && files.size() >= 2) {
        Json rooms = Json::Array({});
        // Starts at 1 because the first file is the gift sheet. The order of the other arguments
        // becomes the order of the rooms.
        for (std::size_t i = 1; i < files.size(); ++i) {
            rooms.Push(Json::Object({{"Task", ReadSheet(files[i])}}));
        }
        text = room::PlayerRoomDataConverter::ConvertJson(Json::Object({{"rooms", rooms}}).Dump(),
                                                          ReadSheet(files[0]).Dump());
    } else if (command == "calendar" && files.size() == 1) {
        CalendarSheets sheets;
        // Each name serves both as the key that ConvertCalendarSheets looks up and as the file's
        // name, and one unreadable sheet fails the whole command.
        for (const char* table : {"R1NormalLevel", "R1ProductDetails", "R1Appliances",
                                  "UpgradeRecommendations", "WaveId"}) {
            sheets[table] = ReadSheet(files[0] + "/" + table + ".csv");
        }
        // The calendar comes back as JSON and is laid out here, while the other converters return
        // finished text.
        text = Print(ConvertCalendarSheets(sheets, waves));
    } else {
        fmt::print(stderr, "{}", kUsage);
        // Tells wrong usage apart from a failed conversion, which ends with 1 through the handler
        // in main.
        return 2;
    }
    // All reading and converting is done by now, so an error there leaves an existing OUT as it
    // was.
    if (out.empty()) {
        fmt::print("{}\n", text);
    } else if (!WriteFile(out, text + "\n")) {
        throw std::runtime_error("cannot write " + out);
    } else {
        fmt::print("Wrote {}\n", out);
    }
    return 0;
}

}  // namespace

// Without arguments it brings all generated files up to date, with --check it just compares them,
// and anything else is a sheet command.
int main(int argc, char** argv) {
    if (engine::AnswerVersion(argc, argv, "zivoduv-generate")) return 0;
    // Holds just when --check is the sole argument; with more after it, it is taken for an unknown
    // command and gets the usage text.
    const bool isOnlyChecking = argc == 2 && std::string_view(argv[1]) == "--check";
    if (argc > 1 && !isOnlyChecking) {
        try {
            return ConvertSheets({argv + 1, argv + argc});
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}\n", error.what());
            return 1;
        }
    }
    // Resolves symbolic links first, so that the parent is that of the real content folder. Every
    // path below hangs off it.
    const std::string root = std::filesystem::canonical(Paths::Content()).parent_path();
    const std::string tables = root + "/tools/generate/tables/";
    const std::string levels = root + "/content/level/";
    const std::string calendar = root + "/content/calendar/";
    const std::string achievements = root + "/content/achievements/Configs/Achievements/";
    // Any other file in the tables folder is read as a restaurant, so a new shared table has to be
    // named here.
    const std::set<std::string> shared = {"pace.json", "waves.json", "achievements.json"};

    bool isCurrent = true;
    // Names the table in hand for the error message below, so it must be set before each Read.
    std::string file = "pace.json";
    try {
        const auto pace = Read<Pace>(tables + file);
        file = "waves.json";
        const auto waves = Read<WavePace>(tables + file);
        std::vector<std::string> restaurants;
        for (const std::string& name : ListFiles(tables)) {
            if (shared.contains(name)) continue;
            file = name;
            const auto restaurant = Read<RestaurantTable>(tables + file);
            // Collected for the achievements, which need every restaurant and therefore come after
            // the loop.
            restaurants.push_back(restaurant.id);
            const Json asset = Json::Object({{"$type", "ConfigDataAsset"},
                                             {"module", "WorldData"},
                                             {"isSubModule", true},
                                             {"fileName", restaurant.id}});
            // The &= operator does not short-circuit, so Keep still runs after an earlier mismatch
            // and a check lists all outdated files. Output paths use the id inside the table, not
            // the table's file name.
            isCurrent &= Keep(levels + "Configs/WorldData/" + restaurant.id + "/config.json",
                              GenerateRestaurant(restaurant, pace), isOnlyChecking);
            isCurrent &= Keep(levels + "ConfigSOs/WorldData/" + restaurant.id + ".json", asset,
                              isOnlyChecking);
            // The calendar's asset differs from the level's in its module alone, so it starts as a
            // copy.
            Json day = asset;
            day["module"] = "KVR";
            isCurrent &= Keep(calendar + "Configs/KVR/" + restaurant.id + "/config.json",
                              GenerateCalendarDay(restaurant, waves), isOnlyChecking);
            isCurrent &=
                Keep(calendar + "ConfigSOs/KVR/" + restaurant.id + ".json", day, isOnlyChecking);
        }
        file = "achievements.json";
        const auto table = Read<AchievementTable>(tables + file);
        // Makes the achievement files independent of the order in which the folder is listed.
        std::ranges::sort(restaurants);
        isCurrent &= Keep(achievements + "AchievementData/config.json",
                          GenerateAchievements(table, restaurants), isOnlyChecking);
        isCurrent &= Keep(achievements + "SegmentData/config.json",
                          GenerateAchievementSegments(table, restaurants), isOnlyChecking);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}{}: {}\n", tables, file, error.what());
        // The first bad table ends the run, but files already written for earlier restaurants
        // stay.
        return 1;
    }
    // A file that was just rewritten counts as current, so a normal run that writes everything
    // returns 0, while a check returns 1 on any difference.
    return isCurrent ? 0 : 1;
}
