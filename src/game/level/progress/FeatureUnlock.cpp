#include "game/level/public/FeatureUnlock.h"

#include <map>

#include "game/core/level/LevelMode.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::level {

using worldmap::FeatureType;

namespace {

using Progress = LevelProgressManager;

std::map<FeatureType, bool (*)()>& Checks() {
    static std::map<FeatureType, bool (*)()> checks;
    return checks;
}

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
    return std::pair(Progress::GetLastUnlockedWorld(), Progress::GetLastUnlockedRestaurant()) <
           std::pair(world, restaurantId);
}

bool IsLatestProgress() {
    // A level of another mode is no step of the story.
    if (!LevelModeRules::Current()->isStory) return false;
    return Progress::GetCurrentWorld() == Progress::GetLastUnlockedWorld() &&
           Progress::GetCurrentRestaurant() == FurthestRestaurant();
}

bool IsFeatureUnlocked(FeatureType feature) {
    if (feature == FeatureType::Common) return true;
    const auto check = Checks().find(feature);
    if (check != Checks().end()) return check->second();
    Log::Error("FeatureUnlock", Format("Feature unlock data not found for {0}", EnumName(feature)));
    return false;
}

FeatureUnlockCheck::FeatureUnlockCheck(FeatureType feature, bool (*isUnlocked)()) {
    Checks().emplace(feature, isUnlocked);
}

}  // namespace corvane::level
