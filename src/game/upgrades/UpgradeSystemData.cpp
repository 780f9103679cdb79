/*
 * Holds the saved upgrade state of a restaurant and brings it into line with the current
 * catalogue. MergeWith first settles which items exist, then has Refresh copy the catalogue's
 * values into each one while keeping the player's progress. UpgradeRecord gives the encrypted
 * stored record for a world and restaurant.
 */
#include "game/upgrades/public/UpgradeSystemData.h"

#include "game/persistence/sync/WorldRestaurantDataSync.h"

namespace corvane::upgrades {

using namespace engine;

namespace {

void Refresh(UpgradeItem& item, const UpgradeItem& source, int level) {
    item.name = source.name;
    item.itemKey = source.itemKey;
    item.details = source.details;
    item.unlockLevel = source.unlockLevel;
    // If the catalogue now ends at level 3, a saved level 5 becomes 3.
    item.currentUpgrade = std::clamp(item.currentUpgrade, 0, item.MaxLevel());
    item.lastUpgrade = std::clamp(item.lastUpgrade, 0, item.MaxLevel());

    if (item.IsInDelivery()) {
        if (!item.IsMaxLevel()) return;  // it is paid for, so it arrives even if it is now locked
        // Nothing is left to deliver once the item is at its last level, so the delivery is
        // dropped with its timer.
        item.DeleteDeliveryTimer();
        item.currentState = UpgradeState::Buy;
    }
    item.deliveryTime = 0;
    // An item whose unlock level has moved above the player's is locked again. Unlocking is left
    // to UpgradeSystemManager::CheckForCTA.
    if (level < item.unlockLevel) item.currentState = UpgradeState::Locked;
}

}  // namespace

Shared<UpgradeItem> UpgradeSystemDetails::TryGetUpgradeItem(std::string_view id) const {
    for (const auto& item : upgradeItemsCollection) {
        if (item->id == id) return item;
    }
    return {};
}

int UpgradeSystemData::GetTotalUpgradesCount() const {
    int total = 0;
    for (const auto& item : Items()) total += item->currentUpgrade;
    return total;
}

void UpgradeSystemData::MergeWith(const std::vector<UpgradeItem>& catalogue, int level) {
    const auto sourceOf = [&](const Shared<UpgradeItem>& item) {
        return std::ranges::find(catalogue, item->id, &UpgradeItem::id);
    };
    const auto isGone = [&](const auto& item) { return sourceOf(item) == catalogue.end(); };

    if (!details) details = MakeShared<UpgradeSystemDetails>();
    UpgradeItems& items = details->upgradeItemsCollection;
    // A rebuild follows the catalogue's order and reuses the existing item objects, so their
    // progress and timers carry over.
    if (items.empty() || std::ranges::any_of(items, isGone)) {
        UpgradeItems rebuilt;
        for (const UpgradeItem& source : catalogue) {
            const auto kept = details->TryGetUpgradeItem(source.id);
            rebuilt.push_back(kept ? kept : MakeShared<UpgradeItem>(source));
        }
        for (const auto& item : items) {
            // Without this, the timer of a dropped item could still complete it after no record
            // holds it.
            if (isGone(item)) item->DeleteDeliveryTimer();
        }
        items = std::move(rebuilt);
    }
    // Has to follow the rebuild: every item is then in the catalogue, so the search result can be
    // dereferenced.
    for (const auto& item : items) Refresh(*item, *sourceOf(item), level);
}

persistence::Record<UpgradeSystemData> UpgradeRecord(unsigned world, unsigned restaurant) {
    return persistence::Record<UpgradeSystemData>(
        persistence::WorldRestaurantDataSync::UpgradeKey(world, restaurant),
        {.shouldEncrypt = true});
}

}  // namespace corvane::upgrades
