/*
 * Chooses at most one item from the restaurant's table, marks it and keeps it for the shop; the
 * choice is null when no row fits.
 */
#include "game/upgrades/recommendations/RecommendedSystemManager.h"
#include "game/upgrades/public/UpgradeSignals.h"

#include "game/core/level/Levels.h"

namespace corvane::upgrades {

void RecommendedSystemManager::UpdateData(const UpgradeItems& items, int currentLevel) {
    CurrentRecommendation = {};
    const auto& table = level::Levels().RestaurantData().recommendations;
    // A restaurant with no recommendations leaves the marks as they are.
    if (table.empty()) return;
    for (const auto& item : items) item->isRecommended = false;

    const auto recommend = [&](const level::Recommendation& row) {
        for (const auto& item : items) {
            if (item->id != row.id || currentLevel < item->unlockLevel) continue;
            // A level on its way counts as bought: an item at 1 and in delivery counts as 2, so a
            // row asking for 2 is passed over and one asking for 3 fits.
            const int levelBought = item->currentUpgrade + (item->IsInDelivery() ? 1 : 0);
            if (item->IsMaxLevel() || levelBought >= row.upgradeLevel) continue;
            item->isRecommended = true;
            CurrentRecommendation = item;
            return true;
        }
        return false;
    };
    // The row for this very level goes first; failing that, the table's order decides.
    const auto forThisLevel =
        std::ranges::find(table, currentLevel, &level::Recommendation::levelNo);
    if (forThisLevel != table.end() && recommend(*forThisLevel)) return;
    for (const auto& row : table) {
        if (recommend(row)) return;
    }
}

Shared<UpgradeItem> ShopRecommendation() {
    return RecommendedSystemManager::Me().CurrentRecommendation;
}

}  // namespace corvane::upgrades
