/*
 * Holds the authored worlds against the mapping table and reports mismatches as content errors.
 * The rule first compares the two lists of worlds, then walks the table's restaurants in order of
 * play and checks the map entry, icon and milestones of each. A failed requirement is reported and
 * the checks carry on, so one run can show several errors; the early returns guard code that needs
 * the map or a milestone to exist.
 */
#include "game/persistence/tutorials/Story.h"
#include "game/persistence/worldmap/MapProgress.h"
#include "game/persistence/worldmap/RestaurantIconSelector.h"
#include "game/persistence/worldmap/WorldMapData.h"

namespace corvane::worldmap {

namespace {

constexpr std::size_t kFewestMilestones = 6;
constexpr std::size_t kWorlds = 3;
constexpr std::size_t kRestaurantsPerWorld = 2;
constexpr char kTableFile[] = "persistence/WorldRestaurantMappingInGameData.json";

void CheckRestaurant(Place place, ContentReport& report) {
    auto require = [&](bool holds, std::string_view reason) {
        if (!holds)
            report.Error({"worldmap/Worlds.json"}, Format("{0} {1}", place.Label(), reason));
    };
    require(WorldMapDataSO::FindRestaurant(place.Id()),
            "is in the mapping table but not on the map");
    require(bool(RestaurantIconSelector::GetRestaurantIcon(place.Id())), "has no icon");

    const auto milestones = tutorials::StoryMilestones(place);
    require(milestones.size() >= kFewestMilestones, "needs at least six milestones");
    // The checks below read front() and back(), which an empty list does not have.
    if (milestones.empty()) return;
    require(milestones.front().level == 0, "needs its first milestone at level 0");
    // greater_equal makes equal neighbours an error too: levels 0, 5, 5 are reported, while 0, 5,
    // 10 pass.
    require(std::ranges::adjacent_find(milestones, std::greater_equal(), &MilestoneData::level) ==
                milestones.end(),
            "needs its milestones in rising order");
    // The last restaurant in play has no successor and passes. For the others the two levels must
    // match: with a last milestone at 40, the next restaurant must unlock at 40.
    const auto next = Table()->GetNextRestaurant(place.world, place.position).restaurant;
    require(!next || next->TargetLevelToUnlock == milestones.back().level,
            "must unlock its successor at the level of its last milestone");
}

/// The map shows the table's worlds, and after them one that is only announced.
void CheckWorlds(ContentReport& report) {
    const auto table = Table();
    const auto require = [&](bool holds, std::string_view file, std::string_view reason) {
        if (!holds) report.Error({std::string(file)}, reason);
    };
    require(table->worlds.size() == kWorlds, kTableFile, "The game has three worlds");
    for (unsigned number = 1; const auto& world : table->worlds) {
        // The number advances whether or not the id matches, so ids 1, 5, 3 give one error, not
        // two.
        require(world.WorldId == number++, kTableFile, "Worlds must be numbered from 1 in order");
        require(world.restaurants.size() == kRestaurantsPerWorld, kTableFile,
                Format("World {0} must have two restaurants", world.WorldId));
    }
    const auto map = Resources::Only<WorldMapDataSO>();
    if (!map) return report.Error("There are no worlds on the map");
    require(map->WorldData.size() == table->worlds.size(), "worldmap/Worlds.json",
            "The map must show the worlds of the mapping table, and no others");
    for (const auto& world : map->WorldData) {
        require(table->GetWorld(world.worldId) != nullptr, "worldmap/Worlds.json",
                Format("World {0} is on the map but not in the mapping table", world.worldId));
    }
    require(static_cast<bool>(map->moreComingSoonPrefab), "worldmap/Worlds.json",
            "The selector must announce the world that is coming");
}

const ContentRule rule(
    [](ContentReport& report) {
        CheckWorlds(report);
        unsigned expectedId = 1;
        for (const auto& world : Table()->worlds) {
            for (unsigned position = 1; position <= world.restaurants.size(); ++position) {
                const Place place{world.WorldId, position};
                // The expected id runs on across worlds: with two restaurants in each, the first
                // of world 2 must have id 3.
                if (place.Id() != expectedId++) {
                    report.Error({kTableFile},
                                 "Restaurant ids must count up from 1 in the order of play");
                }
                CheckRestaurant(place, report);
            }
        }
    },
    {"NarrativeData"});

}  // namespace

}  // namespace corvane::worldmap
