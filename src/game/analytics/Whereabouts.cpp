#include "game/analytics/Whereabouts.h"

#include "game/persistence/records/GameData.h"

namespace corvane::analytics {

using persistence::gameDataRecord;

namespace {

Whereabouts LevelReachedIn(unsigned world, unsigned restaurant) {
    return {world, restaurant, gameDataRecord->levelProgressData.GetLevel(world, restaurant)};
}

}  // namespace

Whereabouts Whereabouts::Current() {
    const persistence::Progress& progress = gameDataRecord->progress;
    return LevelReachedIn(progress.currentWorld, progress.currentRestaurant);
}

Whereabouts Whereabouts::Highest() {
    const persistence::Progress& progress = gameDataRecord->progress;
    return LevelReachedIn(progress.lastUnlockedWorld, progress.lastUnlockedRestaurant);
}

std::vector<AnalyticsMetric> Whereabouts::After(std::vector<AnalyticsMetric> metrics) const {
    metrics.emplace_back("Restaurant", RestaurantId());
    metrics.emplace_back("Level", level);
    return metrics;
}

}  // namespace corvane::analytics
