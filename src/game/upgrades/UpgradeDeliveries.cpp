// The half of UpgradeSystemManager that brings a bought level: timers, skips and purchases.

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/backend/public/BackendSignals.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/core/time/Timer.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/remote/UpgradeMartSettings.h"
#include "game/upgrades/UpgradeSystemManager.h"

namespace corvane::upgrades {

namespace {

constexpr char kTimerTag[] = "UpgradeDelivery";
constexpr double kSecondsPerMinute = 60;

bool CanSkipDroneAnim() {
    return persistence::DataController<persistence::InstantDeliveryDataVariable>::Data()
        ->canSkipDroneAnimation;
}

// Looks at the level still to come, so it must be asked before RaiseLevel. The test for the last
// level comes first, as there is no next level to read there.
bool TakesTime(const UpgradeItem& item) {
    return !item.IsMaxLevel() && item.Next().deliveryTime > 0;
}

}  // namespace

void UpgradeSystemManager::ListenForDeliveries() {
    using Self = UpgradeSystemManager;
    SignalManager::Subscribe<ClearDeliveryListSignal>(this, [this] { deliveryList.clear(); });
    // Stops the clocks but leaves the items in delivery, so a later FetchLocalData can schedule
    // them again.
    SignalManager::Subscribe<backend::ResetUpgradeTimerSignal>(this, &Self::StopDeliveryTimer);
    // A login that kept the save has stopped its timers all the same.
    SignalManager::Subscribe<flow::LoginSuccessFromSettings>(this, &Self::FetchLocalData);
    SignalManager::Subscribe(this, &Self::UpgradeInstantly);
    UpgradeViaTimerSignal::Get()->Register({this, &Self::DidStartDelivery});
    UpgradeViaGemsSignal::Get()->Register({this, &Self::UpgradeViaGems});
}

UpgradeItems UpgradeSystemManager::InDeliveryUpgrades() const {
    UpgradeItems items;
    for (const auto& record : Records()) {
        std::ranges::copy_if(record->Items(), std::back_inserter(items),
                             [](const auto& item) { return item->IsInDelivery(); });
    }
    return items;
}

// Uses the seconds that the timers last wrote on the items, not the server clock. With waits of 30
// and 120 it gives 120 seconds; after FetchLocalData has zeroed them it gives nothing until the
// timers run again.
std::optional<TimeSpan> UpgradeSystemManager::PendingTimeForFinalOngoingUpgrade() const {
    double longest = 0;
    for (const auto& item : InDeliveryUpgrades()) {
        longest = std::max(longest, item->timeRemainingForDelivery);
    }
    if (longest <= 0) return std::nullopt;
    return TimeSpan::FromSeconds(longest);
}

Routine UpgradeSystemManager::ResumeDeliveries() {
    // Until then the game runs on the device's clock, which the player can put forward.
    co_await Until([] { return Fire(core::ServerTimeFetchedQuery{}).isFetched; });
    // InDeliveryUpgrades returns its own list, so items that leave delivery inside the loop do not
    // disturb it.
    UpgradeItems delivered;
    for (const auto& item : InDeliveryUpgrades()) {
        ScheduleDelivery(item);
        // ScheduleDelivery completes an overdue item on the spot, which takes it out of delivery;
        // those are the ones to report. The signal below is fired even when there are none.
        if (!item->IsInDelivery()) delivered.push_back(item);
    }
    Fire(DeliveredUpgradesSignal{delivered});
}

// State and arrival time are set before ScheduleDelivery, because it reads the time and Complete
// ignores an item that is not in delivery. An item already on its way is left alone, so a repeated
// signal cannot restart its wait.
void UpgradeSystemManager::DidStartDelivery(const Shared<UpgradeItem>& item) {
    if (item->IsMaxLevel() || item->IsInDelivery()) return;
    item->currentState = UpgradeState::InDelivery;
    // The level's time is in minutes, the item's in epoch seconds. A 10 minute level with 25
    // percent off takes 7.5 minutes, so it arrives 450 seconds from now.
    item->deliveryTime = core::ServerTime::EpochSeconds() +
                         RoundToInt(NextDeliveryMinutes(*item) * kSecondsPerMinute);
    ScheduleDelivery(item);
    UpdateData(RecordOf(item));
    Fire(analytics::UpgradeAnalyticsData{"Upgrades", item->name, item->unlockLevel});
}

// A level without a wait, or one that came due while the game was closed, arrives at once without
// a timer.
void UpgradeSystemManager::ScheduleDelivery(const Shared<UpgradeItem>& item) {
    if (item->TimeRemainingForDelivery() > 0) return StartTimer(item);
    Arrive(item);
}

void UpgradeSystemManager::StartTimer(const Shared<UpgradeItem>& item) {
    // Drops the earlier timer first, or an item whose time was reduced would have two running.
    item->DeleteDeliveryTimer();
    item->timeRemainingForDelivery = item->TimeRemainingForDelivery();
    const auto onTick = [item](TimeSpan remaining, float) {
        item->timeRemainingForDelivery = remaining.TotalSeconds();
        UpgradeItemDeliveryProgressSignal::Get()->Invoke(item);
    };
    item->timerId = core::Timer::Me().Schedule({DateTime::FromUnixSeconds(item->deliveryTime),
                                                {this, onTick},
                                                {this, [this, item] { Arrive(item); }},
                                                kTimerTag});
    item->IsTimerRunning = true;
}

void UpgradeSystemManager::StopDeliveryTimer() {
    // By tag, because a restore or a wipe has replaced the items that hold the timers' ids.
    core::Timer::Me().RemoveAllByTag(kTimerTag);
    // The timers are gone by now; this clears the ids and running flags that the present items
    // still carry.
    for (const auto& item : InDeliveryUpgrades()) item->DeleteDeliveryTimer();
}

// The drone brings a level that had a delivery time, unless ReduceDeliveryTime has switched it off
// for this delivery.
void UpgradeSystemManager::Arrive(const Shared<UpgradeItem>& item) {
    Complete(item, TakesTime(*item) && item->canAddToDeliveryItemList);
}

// Shared end of a delivery, whether its timer ran out or gems were paid. The drone list or the
// instant signal comes before RaiseLevel, while the item still has its old level; the two
// completion signals come after it, when the new level is set and saved.
void UpgradeSystemManager::Complete(const Shared<UpgradeItem>& item, bool isByDrone) {
    // The timer can finish while a gem purchase is under way. Whichever comes second stops here,
    // so the level rises once.
    if (!item->IsInDelivery()) return;
    // The new level and the end of its delivery, which marks it paid, are one step with all that
    // they move: a kill at any moment leaves it delivered once, or still on its way.
    const persistence::Transaction arrival;
    if (isByDrone) {
        AddItemToDeliveryItem(item);
    } else {
        Fire(InstantUpgradeCompleteSignal{item});
    }
    RaiseLevel(item);
    UpgradeItemDeliveryCompletedSignal::Get()->Invoke(item);
    Fire(UpgradeCompletedSignalData{item});
}

// Also used for instant purchases, so the item need not be in delivery. Clearing the timer and
// arrival time ends any delivery that was running.
void UpgradeSystemManager::RaiseLevel(const Shared<UpgradeItem>& item) {
    item->DeleteDeliveryTimer();
    // Held at the last level: with a maximum of 3, level 2 becomes 3 and 3 stays 3.
    item->currentUpgrade = std::min(item->currentUpgrade + 1, item->MaxLevel());
    item->currentState = UpgradeState::Buy;
    item->deliveryTime = 0;
    item->timeRemainingForDelivery = 0;
    // Undoes a switch-off by ReduceDeliveryTime, which was meant for the delivery that has just
    // ended.
    item->canAddToDeliveryItemList = true;
    UpgradeRecords changed = RecordOf(item);
    // A recommendation for this item is now out of date, in whichever open restaurant it was
    // stored. Each record cleared here joins the list to be saved, unless it is there already.
    for (const auto& record : Records()) {
        std::string& recommended = record->postLevelUpgradeRecommendationId;
        if (recommended != item->id) continue;
        recommended.clear();
        const auto isListed = [&](const auto& other) { return other.Key() == record.Key(); };
        if (std::ranges::none_of(changed, isListed)) changed.push_back(record);
    }
    UpdateData(changed);
}

void UpgradeSystemManager::UpgradeViaGems(const Shared<UpgradeItem>& item) {
    if (!item->IsInDelivery()) return;
    // Runs when the payment succeeds. It clears the screen name set below and checks the item's
    // next level at that moment, not when the purchase began.
    const auto finish = [this, item] {
        Fire<monetization::IapOpenScreenName>();
        Complete(item, TakesTime(*item) && !CanSkipDroneAnim());
    };
    Fire(monetization::IapOpenScreenName{kScreenName});
    economy::Spend({.currencies = {economy::Gems(persistence::GemsRequiredToUpradeNow(*item))},
                    .source = "speed_up_kitchen_upgrade",
                    .itemPurchased = item->name,
                    .itemMeta = Format("level_{0}", item->currentUpgrade),
                    .Success = {this, finish}});
    Fire(analytics::UpgradeAnalyticsData{"SpeedUp", item->name, item->unlockLevel});
}

// Finds items of the current restaurant and ignores one that is not in delivery. The cast drops
// fractions, so 90.7 seconds moves an arrival at 1000 to 910.
void UpgradeSystemManager::ReduceDeliveryTime(std::string_view id, double seconds) {
    const auto item = TryGetUpgradeItem(id);
    if (!item || !item->IsInDelivery()) return;
    item->deliveryTime -= static_cast<std::int64_t>(seconds);
    // When the reduction uses up the whole wait and the animation may be skipped, Arrive will take
    // the instant branch instead of the drone.
    if (CanSkipDroneAnim() && item->TimeRemainingForDelivery() <= 0) {
        item->canAddToDeliveryItemList = false;
    }
    // Goes to StartTimer even when no time is left, so the arrival comes through the timer's
    // callback and not from inside this call.
    StartTimer(item);
    SaveChanged(RecordOf(item));
}

void UpgradeSystemManager::UpgradeInstantly(const UpdateInstantUpgradeDataSingal& signal) {
    const auto item = signal.upgradeItem;
    // Fired before the checks, so listeners hear of the purchase even when there is no item to
    // raise.
    Fire<InstantIapUpgradeCompletedSignal>();
    if (!item || item->IsMaxLevel()) return;
    RaiseLevel(item);
    Fire(UpgradeCompletedSignalData{item});
}

void UpgradeSystemManager::UpgradeAllItemsToMax() {
    UpgradeItems levelsGained;
    for (const auto& item : Items()) {
        if (item->IsMaxLevel()) continue;
        // An item is added once for each level it gains: from level 1 to 4 it appears three times,
        // which gives three completion signals below. The drone list still takes it once.
        levelsGained.insert(levelsGained.end(), item->MaxLevel() - item->currentUpgrade, item);
        item->DeleteDeliveryTimer();
        // The frozen level rises too, so a game in progress reads the new values as well.
        item->currentUpgrade = item->lastUpgrade = item->MaxLevel();
        item->currentState = UpgradeState::Buy;
        item->deliveryTime = 0;
    }
    // Saved and the advice renewed before the signals, so their listeners find the final levels.
    UpdateData({CurrentRecord()});
    for (const auto& item : levelsGained) Fire(UpgradeCompletedSignalData{item});
    // Listed last, so that the drone waits for the purchase's own popup.
    for (const auto& item : levelsGained) AddItemToDeliveryItem(item);
}

void UpgradeSystemManager::AddItemToDeliveryItem(const Shared<UpgradeItem>& item) {
    const auto isSame = [&](const auto& listed) { return listed->id == item->id; };
    if (std::ranges::none_of(deliveryList, isSame)) deliveryList.push_back(item);
}

void UpgradeSystemManager::AddDeliveryTimeReducer(Shared<IUpgradeDeliveryTimeReducer> reducer) {
    // A feature has one reducer at a time; adding another replaces it, so its percentage does not
    // count twice.
    RemoveDeliveryTimeReducer(reducer->Feature());
    reduceDeliveryTimers.push_back(std::move(reducer));
}

void UpgradeSystemManager::RemoveDeliveryTimeReducer(std::string_view feature) {
    std::erase_if(reduceDeliveryTimers,
                  [&](const auto& reducer) { return reducer->Feature() == feature; });
}

// Percentages are added, not compounded: 20 and 30 make 50, so a 30 minute level takes 15. No cap
// is applied here.
float UpgradeSystemManager::TotalDeliveryTimerReductionPercentage() const {
    float total = 0;
    for (const auto& reducer : reduceDeliveryTimers) total += reducer->ReducePercentage();
    return total;
}

// The item must have a next level, which DidStartDelivery checks before it calls this.
double UpgradeSystemManager::NextDeliveryMinutes(const UpgradeItem& item) const {
    return item.Next().deliveryTime * (1 - TotalDeliveryTimerReductionPercentage() / 100.0);
}

}  // namespace corvane::upgrades
