/*
 * Loads the upgrade records, merges the current restaurant's with its level data and writes back
 * what changed. The module calls Start once; it subscribes the handlers and then loads through
 * FetchLocalData, which also restarts the deliveries. Queries about the current restaurant pass
 * through CurrentData, which merges again when the record's details have been replaced, while
 * Records covers all unlocked restaurants. Changes end in UpdateData, which renews the advice,
 * saves and signals, or in SaveChanged, which just writes. The free functions at the end forward
 * to the singleton.
 */
#include "game/upgrades/UpgradeSystemManager.h"

#include "engine/scene/Frame.h"
#include "game/core/kitchen/GameplaySignals.h"
#include "game/core/level/Levels.h"
#include "game/core/upgrades/IUpgradeItems.h"
#include "game/core/upgrades/Upgrades.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/sync/WorldRestaurantDataSync.h"
#include "game/upgrades/recommendations/RecommendedSystemManager.h"

namespace corvane::upgrades {

namespace {

using Progress = level::LevelProgressManager;

int CurrentLevel() { return static_cast<int>(Progress::GetLevel()); }

class ManagedUpgradeItems : public IUpgradeItems {
    Shared<UpgradeItem> TryGetUpgradeItem(std::string_view id) override {
        return UpgradeSystemManager::Me().TryGetUpgradeItem(id);
    }
};

const persistence::GameModule module({
    .name = "Upgrades",
    .registerServices = [] { DependencyResolver::Register<IUpgradeItems, ManagedUpgradeItems>(); },
    .forceResolve =
        [] {
            // Comes before Start, which already reads and writes these records.
            persistence::WorldRestaurantDataSync::RegisterLocalReadWriteMethods<
                UpgradeSystemData>();
            UpgradeSystemManager::Me().Start();
        },
});

}  // namespace

void UpgradeSystemManager::Start() {
    using Self = UpgradeSystemManager;
    SignalManager::Subscribe<persistence::DidCompleteServerToLocalSync>(this,
                                                                        &Self::FetchLocalData);
    SignalManager::Subscribe<kitchen::CacheUpgradeValuesSignal>(this, &Self::FreezeLevels);
    level::LevelUpdatedSignal::Get()->Register({this, [this](const auto&) { CheckForCTA(); }});
    level::RestaurantSelectedSignal::Get()->Register({this, &Self::OnRestaurantChanged});
    DidPreviewSignal::Get()->Register({this, &Self::DidPreviewItem});
    ListenForDeliveries();
    FetchLocalData();
}

// Progress entries that lead to a key already listed are skipped, so a restaurant is neither saved
// nor counted twice.
UpgradeSystemManager::UpgradeRecords UpgradeSystemManager::Records() {
    UpgradeRecords records;
    for (const auto& entry : Progress::AllUnlockedRestaurantsData()) {
        const auto record = UpgradeRecord(entry.world, entry.restaurant);
        const auto isSame = [&](const auto& other) { return other.Key() == record.Key(); };
        if (std::ranges::any_of(records, isSame)) continue;
        // Stamped here because GetUpgradeStringForAnalytics reads both ids from the record.
        record->worldId = static_cast<int>(entry.world);
        record->restaurantId = static_cast<int>(entry.restaurant);
        records.push_back(record);
    }
    return records;
}

persistence::Record<UpgradeSystemData> UpgradeSystemManager::CurrentRecord() {
    return UpgradeRecord(Progress::GetCurrentWorld(), Progress::GetCurrentRestaurant());
}

UpgradeSystemData& UpgradeSystemManager::CurrentData() {
    // A wipe, and some changes of restaurant, come with no signal.
    if (!mergedDetails || CurrentRecord()->details != mergedDetails) OnRestaurantChanged();
    return *CurrentRecord();
}

// Used at start-up, after a sync and after a login. Old timers stop first, then the data is merged
// and saved, and at the end the deliveries are scheduled afresh.
void UpgradeSystemManager::FetchLocalData() {
    StopDeliveryTimer();
    // Keeps PendingTimeForFinalOngoingUpgrade from reporting a stale wait until the timers run
    // again.
    for (const auto& item : InDeliveryUpgrades()) item->timeRemainingForDelivery = 0;
    OnRestaurantChanged();
    // What a restore or a login brought in is written as it now stands, in every restaurant.
    SaveData();
    // An earlier resume may still be waiting for the server's time; two of them would schedule the
    // same items twice.
    pendingDeliveries.Stop();
    pendingDeliveries = RoutineRunner::Start(this, ResumeDeliveries());
}

void UpgradeSystemManager::OnRestaurantChanged() {
    const auto record = CurrentRecord();
    record->MergeWith(level::Levels().UpgradeItemsData(), CurrentLevel());
    // Must come after MergeWith, which creates the details if there are none, and before
    // CheckForCTA. That one calls Items, and with an old pointer here CurrentData would call this
    // method again without end.
    mergedDetails = record->details;
    CheckForCTA();
}

// Reaching the unlock level is enough: an item with unlock level 5 goes from Locked to Preview at
// level 5, and to Buy when the player has looked at it.
void UpgradeSystemManager::CheckForCTA() {
    for (const auto& item : Items()) {
        if (item->currentState == UpgradeState::Locked && item->unlockLevel <= CurrentLevel()) {
            item->currentState = UpgradeState::Preview;
        }
    }
    // No record is named, but UpdateData still writes the current one if its text has changed.
    UpdateData({});
}

void UpgradeSystemManager::DidPreviewItem(const Shared<UpgradeItem>& item) {
    // Lets the first look through; later looks find the item in another state.
    if (item->currentState != UpgradeState::Preview) return;
    item->currentState = UpgradeState::Buy;
    // The mart shows its new items all at once: they are saved together, at the next frame. A
    // look that a kill loses comes again at the next look.
    RecommendedSystemManager::Me().UpdateData(Items(), CurrentLevel());
    // The first look in a frame posts the save and later ones find the flag set. The flag is
    // cleared before saving, so the next look posts again.
    if (!std::exchange(isSaveDue, true)) {
        engine::Frame::Post([] {
            // Looks the manager up again instead of capturing `this`, as it may be gone by the
            // next frame.
            if (auto* manager = DependencyResolver::Resolve<UpgradeSystemManager>()) {
                manager->isSaveDue = false;
                SaveChanged({CurrentRecord()});
            }
        });
    }
    UpgradeDataUpdateSignal::Get()->Invoke();
}

// LastUpgradeCapacity and LastUpgradePrice read this copy, so a level that arrives during a game
// does not change them.
void UpgradeSystemManager::FreezeLevels() {
    for (const auto& item : Items()) item->lastUpgrade = item->currentUpgrade;
}

void UpgradeSystemManager::UpdateData(const UpgradeRecords& changed) {
    // Runs before the saves, so that the marks it makes are written with them.
    RecommendedSystemManager::Me().UpdateData(Items(), CurrentLevel());
    // The advice marks items of the restaurant the player is in, wherever the change was.
    const auto current = CurrentRecord();
    bool isCurrentSaved = false;
    for (const auto& record : changed) {
        // Named records are saved without a comparison. The current one is compared below, and
        // just when it was not among them.
        record.Save();
        isCurrentSaved = isCurrentSaved || record.Key() == current.Key();
    }
    if (!isCurrentSaved) SaveChanged({current});
    UpgradeDataUpdateSignal::Get()->Invoke();
}

void UpgradeSystemManager::SaveData() { SaveChanged(Records()); }

// Telling a change means reading the stored file back and writing the record out, which grows
// with every restaurant opened: so a change that is known names the records that it touched.
void UpgradeSystemManager::SaveChanged(const UpgradeRecords& records) {
    const auto& type = persistence::StoredType::Of<UpgradeSystemData>();
    for (const auto& record : records) {
        // A record without details has not been filled yet, so there is nothing to write.
        if (!record->details) continue;
        const auto stored = persistence::LocalDataStore::Main().StoredText(record.Key());
        if (stored != type.ToText(&*record)) record.Save();
    }
}

// Searches for the item object, not its id. An item that a restore has replaced therefore gives an
// empty list, and UpdateData then deals with the current record alone.
UpgradeSystemManager::UpgradeRecords UpgradeSystemManager::RecordOf(
    const Shared<UpgradeItem>& item) {
    for (const auto& record : Records()) {
        if (record->details && std::ranges::count(record->details->upgradeItemsCollection, item)) {
            return {record};
        }
    }
    return {};
}

Shared<UpgradeItem> UpgradeSystemManager::TryGetUpgradeItem(std::string_view id) {
    return CurrentData().details->TryGetUpgradeItem(id);
}

bool UpgradeSystemManager::IsAnyUpgradeLeft() {
    return std::ranges::any_of(Items(), [](const auto& item) {
        return item->currentState != UpgradeState::Buy || !item->IsMaxLevel();
    });
}

bool UpgradeSystemManager::AreAllUpgradeDone() {
    const auto isUnfinished = [](const auto& item) {
        return item->currentState != UpgradeState::FullyUpgraded && !item->IsMaxLevel();
    };
    // With one item below its last level this is true, with two it is false; an empty list also
    // counts as done.
    return std::ranges::count_if(Items(), isUnfinished) <= 1;
}

// World 2, restaurant 3 with five levels bought gives 1000 + 200 + 3, so "w1203.5". Entries are
// joined by a comma and a space.
std::string UpgradeSystemManager::GetUpgradeStringForAnalytics() const {
    std::string text;
    for (const auto& record : Records()) {
        text += Format("{0}w{1}.{2}", text.empty() ? "" : ", ",
                       1000 + 100 * record->worldId + record->restaurantId,
                       record->GetTotalUpgradesCount());
    }
    return text;
}

std::string UpgradeSystemManager::PostBoosterRecommendationId() {
    return CurrentData().postLevelUpgradeRecommendationId;
}

void UpgradeSystemManager::SetPostBoosterRecommendationId(std::string id) {
    // CurrentData merges first if need be, so the record has details by the time SaveChanged
    // looks; without them it would be skipped. Neither the advice nor the update signal is
    // triggered.
    CurrentData().postLevelUpgradeRecommendationId = std::move(id);
    SaveChanged({CurrentRecord()});
}

UpgradeItems CurrentUpgradeItems() { return UpgradeSystemManager::Me().Items(); }
UpgradeItems UpgradesInDelivery() { return UpgradeSystemManager::Me().InDeliveryUpgrades(); }
bool IsAnyUpgradeLeft() { return UpgradeSystemManager::Me().IsAnyUpgradeLeft(); }
bool AreAllUpgradesDone() { return UpgradeSystemManager::Me().AreAllUpgradeDone(); }
void AddDeliveryTimeReducer(Shared<IUpgradeDeliveryTimeReducer> reducer) {
    UpgradeSystemManager::Me().AddDeliveryTimeReducer(std::move(reducer));
}

void RemoveDeliveryTimeReducer(std::string_view feature) {
    UpgradeSystemManager::Me().RemoveDeliveryTimeReducer(feature);
}

// Has an effect just for an item of the current restaurant that is in delivery.
void ReduceDeliveryTime(std::string_view id, double seconds) {
    UpgradeSystemManager::Me().ReduceDeliveryTime(id, seconds);
}
// Adds to the drone's list without touching the item's level or state; an id already listed is not
// added again.
void ShowDelivery(const Shared<UpgradeItem>& item) {
    UpgradeSystemManager::Me().AddItemToDeliveryItem(item);
}
// Stores an empty id for the current restaurant and saves it if that is a change.
void ForgetPostLevelRecommendation() {
    UpgradeSystemManager::Me().ResetPostGameBoosterRecommendationForCurrentRestaurant();
}

}  // namespace corvane::upgrades
