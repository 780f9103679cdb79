/*
 * Turns a booster's type into the texts that cards and buttons show, using the player's stock, the
 * unlock table and the restaurant the player is in. The functions keep no state, so a caller has
 * to ask again after a change.
 */
#include "game/level/boosters/screens/BoosterTexts.h"

#include "game/core/localization/Localize.h"
#include "game/level/boosters/GameBoosterInfoManager.h"
#include "game/level/public/GameBoosterUnlockData.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/worldmap/WorldMapData.h"

namespace corvane::level {

namespace {

constexpr int kMaxShownCount = 999;

// A booster that unlocks at level 8 gives 7, the last level to win before it.
int LevelToWin(const BoosterLevelUnlockData& entry) {
    return static_cast<int>(entry.levelUnlock) - 1;
}

}  // namespace

std::string BoosterName(BoosterTypes type) {
    return core::Localize(Format("NameOf{0}", EnumName(type)));
}

std::string BoosterCountText(BoosterTypes type) {
    const int count = GameBoosterInfoManager::GetBoosterCount(type);
    // 999 still reads "999"; 1000 reads "999+".
    return count > kMaxShownCount ? Format("{0}+", kMaxShownCount) : ToString(count);
}

std::string BoosterLockText(BoosterTypes type) {
    const auto entry = GameBoosterUnlockData::Get()->EntryOf(type);
    const bool isHere = entry.restaurantUnlock == LevelProgressManager::GetCurrentRestaurantId();
    return isHere ? ToString(LevelToWin(entry)) : "?";
}

std::string BoosterUnlockHint(BoosterTypes type) {
    const auto entry = GameBoosterUnlockData::Get()->EntryOf(type);
    const auto* restaurant = worldmap::WorldMapDataSO::FindRestaurant(entry.restaurantUnlock);
    // If the map does not know the restaurant, the sentence is still built, with an empty name.
    return core::Localize("UnlockLevelTooltip", LevelToWin(entry),
                          restaurant ? restaurant->GetLocalizedRestaurantName() : "");
}

}  // namespace corvane::level
