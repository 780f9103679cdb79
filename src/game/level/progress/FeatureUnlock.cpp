/*
 * Compares the player's furthest point in the story with the point that a feature or the current
 * level stands for.
 */
#include "game/level/public/FeatureUnlock.h"

#include "game/core/level/LevelMode.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::level {

namespace {

using Progress = LevelProgressManager;

unsigned FurthestRestaurant() {
    return Progress::GetRestaurantIndex(Progress::GetLastUnlockedRestaurant());
}

}  // namespace

bool IsConditionMet(const persistence::UnlockCondition& condition) {
    const unsigned world = Progress::GetLastUnlockedWorld();
    const unsigned restaurant = FurthestRestaurant();
    return persistence::UnlockCondition{world, restaurant, Progress::GetLevel(world, restaurant)} >=
           condition;
}

bool IsFeatureUnlockedInLaterRestaurant(unsigned world, unsigned restaurantId) {
    // The world decides first, and the restaurant only within the same world. True means that the
    // place is still ahead: a player at (1, 3) gives true for (1, 5), and one at (2, 1) gives
    // false.
    return std::pair(Progress::GetLastUnlockedWorld(), Progress::GetLastUnlockedRestaurant()) <
           std::pair(world, restaurantId);
}

bool IsLatestProgress() {
    // A level of another mode is no step of the story.
    if (!LevelModeRules::Current()->isStory) return false;
    return Progress::GetCurrentWorld() == Progress::GetLastUnlockedWorld() &&
           Progress::GetCurrentRestaurant() == FurthestRestaurant();
}

}  // namespace corvane::level
