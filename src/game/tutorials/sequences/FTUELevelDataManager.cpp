/*
 * Finds the scripted tutorial of a level, and sets the global flag that says whether the level
 * being loaded is a tutorial level.
 */
#include "game/tutorials/sequences/FTUELevelDataManager.h"

#include "engine/support/Preferences.h"
#include "game/core/tutorials/DueTutorials.h"
#include "game/core/tutorials/TutorialStatus.h"

namespace corvane::tutorials {

REGISTER(FTUELevelDataManager);

// Restaurant "R2" and level 5 give "R2L5".
std::string FTUELevelDataManager::GetFTUEPref(const std::string& restaurantID, unsigned level) {
    return Format("{0}L{1}", restaurantID, level);
}

Ref<FTUESequenceData> FTUELevelDataManager::TryGetFTUESequenceData(const std::string& restaurantID,
                                                                   unsigned level) const {
    for (const FTUELevelData& entry : ftueLevelDatas) {
        if (entry.restaurantID != restaurantID || entry.level != level) continue;
        // Goes on searching after a skipped sequence, so a later entry for the same level can take
        // its place.
        if (std::ranges::count(ftueIDSkipList, entry.ftueSequenceData.Path()) > 0) continue;
        return entry.ftueSequenceData.Prototype();
    }
    return nullptr;
}

void FTUELevelDataManager::PrepareLevel(const std::string& restaurantID, unsigned level) const {
    const std::string key = GetFTUEPref(restaurantID, level);
    // Assigned in either case, so a level without a script clears the flag that an earlier one
    // left.
    TutorialStatus::isFTUELevel =
        Preferences::GetInt(key) == 0 && TryGetFTUESequenceData(restaurantID, level);
    if (TutorialStatus::isFTUELevel) Preferences::SetInt(key, 0);
}

}  // namespace corvane::tutorials
