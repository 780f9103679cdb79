/*
 * Decides from a table of entries where a booster unlocks, whether the player has got that far and
 * whether its tutorial is done. Progress comes from LevelProgressManager and the tutorial flag
 * from Preferences. The table's IsCollected marks are the one thing changed here.
 */
#include "game/level/public/GameBoosterUnlockData.h"

#include "engine/support/Preferences.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::level {

using Progress = LevelProgressManager;

REGISTER(GameBoosterUnlockData);

BoosterLevelUnlockData GameBoosterUnlockData::EntryOf(BoosterTypes type) const {
    const auto found =
        std::ranges::find(boosterLevelUnlockDataArray, type, &BoosterLevelUnlockData::boosterType);
    // The caller gets a copy, or a default entry for an unlisted type. Writing to it leaves the
    // table as it was, which is why SetCollected walks the array itself.
    return found == boosterLevelUnlockDataArray.end() ? BoosterLevelUnlockData{} : *found;
}

bool GameBoosterUnlockData::IsThisBoosterUnlockLevel(BoosterTypes type) const {
    return std::ranges::any_of(boosterLevelUnlockDataArray, [type](const auto& entry) {
        return entry.boosterType == type && entry.levelUnlock == Progress::GetLevel() &&
               entry.restaurantUnlock == Progress::GetCurrentRestaurantId();
    });
}

bool GameBoosterUnlockData::IsBoosterUnlocked(BoosterTypes type) const {
    const unsigned restaurantId = Progress::GetLastUnlockedRestaurant();
    const std::pair reached(restaurantId,
                            Progress::GetLevel(Progress::GetLastUnlockedWorld(),
                                               Progress::GetRestaurantIndex(restaurantId)));
    // Pairs compare the restaurant first, then the level. Having reached (3, 5) unlocks entries at
    // (2, 9) and (3, 5), but not (3, 6).
    return std::ranges::any_of(boosterLevelUnlockDataArray, [&](const auto& entry) {
        return entry.boosterType == type &&
               std::pair(entry.restaurantUnlock, entry.levelUnlock) <= reached;
    });
}

bool GameBoosterUnlockData::IsFTUEComplete(BoosterTypes type) const {
    const std::string key = EntryOf(type).ftuePlayerPref;
    return !key.empty() && Preferences::GetInt(key) == 1;
}

void GameBoosterUnlockData::SetCollected(BoosterTypes type) {
    for (auto& entry : boosterLevelUnlockDataArray) {
        if (entry.boosterType == type) entry.IsCollected = true;
    }
}

}  // namespace corvane::level
