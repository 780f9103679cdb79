// The level generator: writes each restaurant's levels and upgrade tables from its short table,
// and every restaurant's achievements from the one table they share.

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "Achievements.h"
#include "Levels.h"
#include "engine/Engine.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/support/ProgramVersion.h"

using namespace corvane;
using namespace corvane::generate;

namespace {

constexpr std::size_t kLongestInlineValue = 96;

/// Indents only what does not fit on a line, so that a change of balance reads well in a diff.
std::string Print(const Json& json, const std::string& indent = "") {
    if (std::string line = json.Dump(); line.size() <= kLongestInlineValue) return line;
    const std::string inner = indent + "  ";
    std::vector<std::string> lines;
    for (const Json& item : json.Items()) lines.push_back(inner + Print(item, inner));
    for (const auto& [name, value] : json.Members()) {
        lines.push_back(inner + Json(name).Dump() + ": " + Print(value, inner));
    }
    const std::string body = "\n" + Join(lines, ",\n") + "\n" + indent;
    return json.IsArray() ? "[" + body + "]" : "{" + body + "}";
}

template <class Table>
Table Read(const std::string& path) {
    return FromJson<Table>(Json::Parse(ReadFile(path).value_or("")));
}

/// False if the file does not hold this value afterwards.
bool Keep(const std::string& path, const Json& json, bool isOnlyChecking) {
    const std::string text = Print(json) + "\n";
    if (ReadFile(path) == text) return true;
    const bool isWritten = !isOnlyChecking &&
                           MakeFolder(std::filesystem::path(path).parent_path()) &&
                           WriteFile(path, text);
    fmt::print("{} {}\n", isWritten ? "Wrote" : "Out of date:", path);
    return isWritten;
}

}  // namespace

int main(int argc, char** argv) {
    if (engine::AnswerVersion(argc, argv, "zivoduv-generate")) return 0;
    const bool isOnlyChecking = argc == 2 && std::string_view(argv[1]) == "--check";
    if (argc > 1 && !isOnlyChecking) {
        fmt::print(stderr, "Usage: zivoduv-generate [--check]\n");
        return 2;
    }
    const std::string root = std::filesystem::canonical(Paths::Content()).parent_path();
    const std::string tables = root + "/tools/generate/tables/";
    const std::string levels = root + "/content/level/";
    const std::string calendar = root + "/content/calendar/";
    const std::string achievements = root + "/content/achievements/Configs/Achievements/";
    const std::set<std::string> shared = {"pace.json", "waves.json", "achievements.json"};

    bool isCurrent = true;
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
            restaurants.push_back(restaurant.id);
            const Json asset = Json::Object({{"$type", "ConfigDataAsset"},
                                             {"module", "WorldData"},
                                             {"isSubModule", true},
                                             {"fileName", restaurant.id}});
            isCurrent &= Keep(levels + "Configs/WorldData/" + restaurant.id + "/config.json",
                              GenerateRestaurant(restaurant, pace), isOnlyChecking);
            isCurrent &= Keep(levels + "ConfigSOs/WorldData/" + restaurant.id + ".json", asset,
                              isOnlyChecking);
            Json day = asset;
            day["module"] = "KVR";
            isCurrent &= Keep(calendar + "Configs/KVR/" + restaurant.id + "/config.json",
                              GenerateCalendarDay(restaurant, waves), isOnlyChecking);
            isCurrent &=
                Keep(calendar + "ConfigSOs/KVR/" + restaurant.id + ".json", day, isOnlyChecking);
        }
        file = "achievements.json";
        const auto table = Read<AchievementTable>(tables + file);
        std::ranges::sort(restaurants);
        isCurrent &= Keep(achievements + "AchievementData/config.json",
                          GenerateAchievements(table, restaurants), isOnlyChecking);
        isCurrent &= Keep(achievements + "SegmentData/config.json",
                          GenerateAchievementSegments(table, restaurants), isOnlyChecking);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}{}: {}\n", tables, file, error.what());
        return 1;
    }
    return isCurrent ? 0 : 1;
}
