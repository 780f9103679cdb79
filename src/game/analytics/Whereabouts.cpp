#include "game/analytics/public/Whereabouts.h"

#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::analytics {

namespace {

using Progress = level::LevelProgressManager;

Whereabouts LevelReachedIn(unsigned world, unsigned restaurant) {
    return {world, restaurant, Progress::GetLevel(world, restaurant)};
}

}  // namespace

Whereabouts Whereabouts::Current() {
    return LevelReachedIn(Progress::GetCurrentWorld(), Progress::GetCurrentRestaurant());
}

Whereabouts Whereabouts::Highest() {
    return LevelReachedIn(Progress::GetLastUnlockedWorld(),
                          Progress::GetRestaurantIndex(Progress::GetLastUnlockedRestaurant()));
}

std::vector<AnalyticsMetric> Whereabouts::After(std::vector<AnalyticsMetric> metrics) const {
    metrics.emplace_back("Restaurant", RestaurantId());
    metrics.emplace_back("Level", level);
    return metrics;
}

}  // namespace corvane::analytics
