/*
 * Moves the player through levels and restaurants, and opens the next restaurant once the level
 * reached allows it. Changes are written into the main record and pass through `DidUpdateLevel`,
 * which unlocks, saves and then sends the signals, in that order. The mapping table decides what
 * may follow a restaurant, while the record holds what is already open. Places are pairs of world
 * and position, but the newest unlocked restaurant is stored as an id, so comparisons go through
 * `GetRestaurantId`.
 */
#include "game/persistence/level/LevelProgressManager.h"

#include "game/core/analytics/ProgressReports.h"
#include "game/core/content/RestaurantRequests.h"
#include "game/core/level/Levels.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/sync/WorldRestaurantDataSync.h"

namespace corvane::level {

using persistence::gameDataRecord;
using persistence::LevelProgressDetails;

namespace {

persistence::LevelProgressData& ProgressData() { return gameDataRecord->levelProgressData; }

// After world 1, restaurant 4 comes restaurant 5 of world 1, or restaurant 1 of world 2 if the
// verdict says that a new world begins.
WorldRestaurant After(const LevelProgressDetails& details, bool isNextWorld) {
    if (isNextWorld) return {details.world + 1, 1};
    return {details.world, details.restaurant + 1};
}

// Writes back the level that is already there, so opening a restaurant a second time does not
// reset its progress.
LevelProgressDetails& Open(unsigned world, unsigned restaurant) {
    return ProgressData().SetLevel(world, restaurant, ProgressData().GetLevel(world, restaurant));
}

}  // namespace

unsigned LevelProgressManager::GetCurrentWorld() { return gameDataRecord->progress.currentWorld; }

unsigned LevelProgressManager::GetCurrentRestaurant() {
    return gameDataRecord->progress.currentRestaurant;
}

unsigned LevelProgressManager::GetLevel(unsigned world, unsigned restaurant) {
    return ProgressData().GetLevel(world, restaurant);
}

unsigned LevelProgressManager::GetNarrativeId(unsigned world, unsigned restaurant) {
    return ProgressData().GetNarrativeId(world, restaurant);
}

unsigned LevelProgressManager::GetLastUnlockedWorld() {
    return gameDataRecord->progress.lastUnlockedWorld;
}

unsigned LevelProgressManager::GetLastUnlockedRestaurant() {
    return gameDataRecord->progress.lastUnlockedRestaurant;
}

unsigned LevelProgressManager::GetLastUnlockedRestaurantByWorld(unsigned world) {
    // The last entry of the list counts as the newest; a world with nothing unlocked gives 1, its
    // first place.
    const auto unlocked = ProgressData().GetUnlockedRestaurantsInWorld(world);
    return unlocked.empty() ? 1 : unlocked.back().restaurant;
}

bool LevelProgressManager::IsRestuarantUnlocked(unsigned world, unsigned restaurant) {
    return ProgressData().GetRestaurantProgress(world, restaurant) != nullptr;
}

std::vector<LevelProgressDetails> LevelProgressManager::AllUnlockedRestaurantsData() {
    return ProgressData().levelProgressDetailsCollection;
}

Shared<LevelProgressManager::Mappings> LevelProgressManager::Mapping() {
    return persistence::WorldRestaurantDataSync::LiveOpsData();
}

unsigned LevelProgressManager::GetRestaurantId(unsigned world, unsigned restaurant) {
    return Mapping()->GetRestaurantId(world, restaurant);
}

unsigned LevelProgressManager::GetRestaurantIndex(unsigned restaurantId) {
    return Mapping()->GetLocalRestaurantIndex(restaurantId);
}

LevelProgressManager::Mappings::Verdict LevelProgressManager::CanUnlockNextRestaurant(
    unsigned world, unsigned restaurant, unsigned level) {
    const auto mapping = Mapping();
    auto verdict = mapping->CanUnlockNextRestaurant(world, restaurant, level);
    const auto* next = mapping->GetNextRestaurant(world, restaurant).restaurant;
    // The table does not know what the player has opened, so its verdict is narrowed here: there
    // must be a next restaurant, and its id must lie above the newest unlocked one. With 12 as the
    // newest, a next id of 12 is refused and 13 passes. This relies on ids growing along the
    // player's way.
    verdict.isAllowed &= next && next->RestaurantId > GetLastUnlockedRestaurant();
    return verdict;
}

LevelProgressManager::Mappings::Verdict LevelProgressManager::CanUnlockNextRestaurant(bool addOne) {
    // `addOne` counts as 1 in the sum: at level 9 it asks about level 10.
    return CanUnlockNextRestaurant(GetCurrentWorld(), GetCurrentRestaurant(), GetLevel() + addOne);
}

void LevelProgressManager::IncrementLevel() { SetLevel(GetLevel() + 1); }

void LevelProgressManager::SetLevel(unsigned level) {
    DidUpdateLevel(ProgressData().SetLevel(GetCurrentWorld(), GetCurrentRestaurant(), level));
}

void LevelProgressManager::SetNarrativeIdTo(unsigned narrativeId) {
    DidUpdateLevel(
        ProgressData().SetNarrativeId(GetCurrentWorld(), GetCurrentRestaurant(), narrativeId));
}

void LevelProgressManager::UpdateRestaurant(unsigned world, unsigned restaurant,
                                            bool canTriggerRestaurantSelectSignal) {
    // Choosing the restaurant the player is already in changes and saves nothing, but the
    // selection signal still goes out if asked for.
    if (world != GetCurrentWorld() || restaurant != GetCurrentRestaurant()) {
        // Both fields are set before `UpdateProgressData`, which saves the record and notifies
        // listeners; set later, they would miss that save.
        gameDataRecord->progress.currentWorld = world;
        gameDataRecord->progress.currentRestaurant = restaurant;
        UpdateProgressData(world, restaurant);
    }
    if (canTriggerRestaurantSelectSignal) RestaurantSelectedSignal::Get()->Invoke();
}

void LevelProgressManager::UpdateProgressData(unsigned world, unsigned restaurant) {
    auto& newest = gameDataRecord->progress.lastUnlockedRestaurant;
    // The newest id can rise but not fall, so going back to an earlier restaurant leaves it alone,
    // as does a place the table lacks, whose id is 0.
    newest = std::max(newest, GetRestaurantId(world, restaurant));
    DidUpdateLevel(Open(world, restaurant));
}

// Takes a copy, because `UnlockNext` opens another entry and may move the stored ones that a
// reference would point to.
void LevelProgressManager::DidUpdateLevel(LevelProgressDetails details) {
    // Worked out before `UnlockNext` moves the last unlocked place on. Asked afterwards, it would
    // be false for the very restaurant that has just opened the next one.
    const bool isNewest =
        details.world == GetLastUnlockedWorld() &&
        GetRestaurantId(details.world, details.restaurant) == GetLastUnlockedRestaurant();
    const auto unlocked = isNewest ? UnlockNext(details) : std::nullopt;
    // Saved before anyone hears of it, so that no listener's fault can lose a won level.
    gameDataRecord.Save();

    // Does not depend on `unlocked`: the table gives a separate verdict for downloads, so one can
    // be requested before the restaurant opens.
    if (isNewest) CanDownloadRestaurant(details);
    if (unlocked) {
        Fire(analytics::RestaurantCompleteAnalyticsData{Levels().IsInfiniteLevel()});
        WorldRestaurantUpdateSignal::Get()->Invoke(*unlocked);
        content::RestaurantOpenedSignal::Get()->Invoke({unlocked->world, unlocked->restaurant});
    }
    LevelUpdatedSignal::Get()->Invoke(details);
}

std::optional<WorldRestaurant> LevelProgressManager::UnlockNext(
    const LevelProgressDetails& details) {
    const auto verdict = CanUnlockNextRestaurant(details.world, details.restaurant, details.level);
    if (!verdict.isAllowed) return std::nullopt;
    const WorldRestaurant next = After(details, verdict.isNextWorld);
    Open(next.world, next.restaurant);
    // World and id move together, as `DidUpdateLevel` needs both to match before it treats a
    // restaurant as the newest.
    gameDataRecord->progress.lastUnlockedWorld = next.world;
    gameDataRecord->progress.lastUnlockedRestaurant = GetRestaurantId(next.world, next.restaurant);
    return next;
}

void LevelProgressManager::CanDownloadRestaurant(const LevelProgressDetails& details) {
    const auto verdict =
        Mapping()->CanDownloadNextRestaurant(details.world, details.restaurant, details.level);
    if (!verdict.isAllowed) return;
    const auto [world, restaurant] = After(details, verdict.isNextWorld);
    Fire(content::PreDownloadRestaurantSignal{world, restaurant,
                                              IsRestuarantUnlocked(world, restaurant)});
}

}  // namespace corvane::level
