#pragma once

#include "game/core/upgrades/Upgrades.h"
#include "game/upgrades/public/UpgradeSignals.h"
#include "game/upgrades/public/UpgradeSystemData.h"

namespace corvane::upgrades {

/// Keeps the upgrade records of all open restaurants, and delivers the levels that are bought.
/// Unless it says otherwise, a member is about the restaurant that the player is in.
class UpgradeSystemManager : public Singleton<UpgradeSystemManager> {
public:
    /// The shop's name in analytics.
    static constexpr char kScreenName[] = "upgrade_mart";

    /// Loads the records and begins to listen; once, at start-up.
    void Start();

    /// In the order of the shop.
    UpgradeItems Items() { return CurrentData().Items(); }
    /// Null for an unknown id.
    Shared<UpgradeItem> TryGetUpgradeItem(std::string_view id);
    bool IsAnyUpgradeLeft();
    /// All items, or all but one, are at their last level.
    bool AreAllUpgradeDone();
    /// The levels bought in each open restaurant: "w1101.3, w1102.0".
    std::string GetUpgradeStringForAnalytics() const;
    /// Writes every record that has changed.
    void SaveData();

    /// The item that was recommended after the last level; empty for none.
    std::string PostBoosterRecommendationId();
    void SetPostBoosterRecommendationId(std::string id);
    void ResetPostGameBoosterRecommendationForCurrentRestaurant() {
        SetPostBoosterRecommendationId("");
    }

    /// Of every open restaurant.
    UpgradeItems InDeliveryUpgrades() const;
    /// The longest wait among those, if there is any.
    std::optional<TimeSpan> PendingTimeForFinalOngoingUpgrade() const;
    /// Brings a running delivery forward.
    void ReduceDeliveryTime(std::string_view id, double seconds);
    /// Takes every item to its last level, for the drone to show.
    void UpgradeAllItemsToMax();

    /// The finished deliveries that the drone has still to show.
    const UpgradeItems& DeliveryItemDatas() const { return deliveryList; }
    /// An item is listed once.
    void AddItemToDeliveryItem(const Shared<UpgradeItem>& item);

    void AddDeliveryTimeReducer(Shared<IUpgradeDeliveryTimeReducer> reducer);
    void RemoveDeliveryTimeReducer(std::string_view feature);
    float TotalDeliveryTimerReductionPercentage() const;
    /// How long the item's next level would take if it were bought now.
    double NextDeliveryMinutes(const UpgradeItem& item) const;

    /// True while stored deliveries wait for the server's time.
    bool InOfflineMode() const { return !pendingDeliveries.IsDone(); }

private:
    using UpgradeRecords = std::vector<persistence::Record<UpgradeSystemData>>;
    static UpgradeRecords Records();
    static persistence::Record<UpgradeSystemData> CurrentRecord();
    /// Those of `records` whose text differs from what is stored are written.
    static void SaveChanged(const UpgradeRecords& records);
    /// The record of the restaurant that holds the item, if it is open.
    static UpgradeRecords RecordOf(const Shared<UpgradeItem>& item);
    UpgradeSystemData& CurrentData();
    void FetchLocalData();
    void OnRestaurantChanged();
    void CheckForCTA();
    void DidPreviewItem(const Shared<UpgradeItem>& item);
    void FreezeLevels();
    /// After a change to the items of `changed`, which are written; the current restaurant's
    /// record is written too if it differs from what is stored.
    void UpdateData(const UpgradeRecords& changed);

    void ListenForDeliveries();
    Routine ResumeDeliveries();
    void DidStartDelivery(const Shared<UpgradeItem>& item);
    void ScheduleDelivery(const Shared<UpgradeItem>& item);
    void StartTimer(const Shared<UpgradeItem>& item);
    void StopDeliveryTimer();
    void Arrive(const Shared<UpgradeItem>& item);
    void Complete(const Shared<UpgradeItem>& item, bool isByDrone);
    void RaiseLevel(const Shared<UpgradeItem>& item);
    void UpgradeViaGems(const Shared<UpgradeItem>& item);
    void UpgradeInstantly(const UpdateInstantUpgradeDataSingal& signal);

    /// The items last merged with their restaurant's data.
    Shared<UpgradeSystemDetails> mergedDetails;
    UpgradeItems deliveryList;
    std::vector<Shared<IUpgradeDeliveryTimeReducer>> reduceDeliveryTimers;
    RoutineHandle pendingDeliveries;
    bool isSaveDue = false;  ///< items seen this frame wait to be saved
};

}  // namespace corvane::upgrades
