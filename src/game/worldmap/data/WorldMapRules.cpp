#include "game/tutorials/narrative/NarrativeDataController.h"
#include "game/worldmap/MapProgress.h"
#include "game/worldmap/data/RestaurantIconSelector.h"
#include "game/worldmap/data/WorldMapData.h"

namespace corvane::worldmap {

namespace {

constexpr std::size_t kFewestMilestones = 6;

void CheckRestaurant(Place place, ContentReport& report) {
    auto require = [&](bool holds, std::string_view reason) {
        if (!holds)
            report.Error({"worldmap/Worlds.json"}, Format("{0} {1}", place.Label(), reason));
    };
    require(WorldMapDataSO::FindRestaurant(place.Id()),
            "is in the mapping table but not on the map");
    require(bool(RestaurantIconSelector::GetRestaurantIcon(place.Id())), "has no icon");

    const auto milestones = tutorials::NarrativeDataController::Me().GetMilestoneData(place);
    require(milestones.size() >= kFewestMilestones, "needs at least six milestones");
    if (milestones.empty()) return;
    require(milestones.front().level == 0, "needs its first milestone at level 0");
    require(std::ranges::adjacent_find(milestones, std::greater_equal(), &MilestoneData::level) ==
                milestones.end(),
            "needs its milestones in rising order");
    const auto next = Table()->GetNextRestaurant(place.world, place.position).restaurant;
    require(!next || next->TargetLevelToUnlock == milestones.back().level,
            "must unlock its successor at the level of its last milestone");
}

const ContentRule rule([](ContentReport& report) {
    unsigned expectedId = 1;
    for (const auto& world : Table()->worlds) {
        for (unsigned position = 1; position <= world.restaurants.size(); ++position) {
            const Place place{world.WorldId, position};
            if (place.Id() != expectedId++) {
                report.Error({"persistence/WorldRestaurantMappingInGameData.json"},
                             "Restaurant ids must count up from 1 in the order of play");
            }
            CheckRestaurant(place, report);
        }
    }
});

}  // namespace

}  // namespace corvane::worldmap
