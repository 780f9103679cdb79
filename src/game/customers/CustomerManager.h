/*
 * Holds the kitchen's customers and answers which of them are entering, ordering or leaving. Each
 * answer is filtered from the pool at the time of the call, so it is a snapshot that goes stale as
 * customers move. The private half runs on signals, which start, pause and refill the spawning
 * through one shared state and a count with its limit.
 */
#pragma once

#include "game/core/level/LevelScoreDataSO.h"
#include "game/customers/CustomerContainer.h"

namespace corvane::customers {

class CustomerOrderData;
class CustomerSpawnData;
class SuperFanSpawnController;

/// Brings the planned customers to the counter, one a second at most, and stops and starts them
/// all with the spawn clock.
class CustomerManager : public Component {
    COMPONENT(CustomerManager, Component, customerData, customerSpawnData, levelScoreData,
              superFanSpawnController)

public:
    Customers ServableCustomers() const { return InState(CustomerMotionState::Ordering); }
    Customers EntryCustomers() const { return InState(CustomerMotionState::Entering); }
    Customers ExitCustomers() const { return InState(CustomerMotionState::Exiting); }
    Customers GetCustomersByType(CustomerType type) const;
    /// The servable customers, the one with the least patience left first.
    Customers ServableCustomersByPatience() const;

    // Does not touch the spawning state, so a call from outside holds the present customers while
    // new ones may still come.
    void PauseCustomers();
    void ResumeCustomers();
    bool IsBoomBoxActive() const { return isBoomBoxActive; }

private:
    // Paused waits for the spawn clock to start. Inactive ignores the clock until customers are
    // added or the component is enabled again.
    enum class CustomerSpawning { OnGoing, Paused, Inactive };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { customerSpawning = CustomerSpawning::Inactive; }
    void Check(ContentReport& report) override;

    Customers InState(CustomerMotionState state) const;
    void OnCustomerSpawnTimerStarted();
    void OnCustomerSpawnTimerStopped();
    void StartSpawning();
    Routine CheckForCustomerSpawn();
    void SpawnFTUECustomer(const SpawnFTUECustomerSignal& signal);
    void SpawnOneOf(const Callback<bool(const CustomerDetails&)>& isCandidate);
    void SpawnCustomer(const Shared<CustomerDetails>& details, Ref<CustomerSpawnDetails> spot);
    void ResumePatience(CustomerContainer& container) const;

    void DidAddCustomers(const AddCustomersSignalData& signal);
    void ResetCustomers();
    void LetComeAgain(int count);
    void OnCustomerReset(const OnCustomerResetSignal& signal);

    Ref<CustomerOrderData> customerData;
    Ref<CustomerSpawnData> customerSpawnData;
    Ref<level::LevelScoreDataSO> levelScoreData;
    Ref<SuperFanSpawnController> superFanSpawnController;
    // Gathered once in Awake; figures added to the object later are not in it.
    Customers allCustomersCollection;
    // Customers spawned since the component was last enabled, tutorial ones included.
    int customerSpawnCount = 0;
    std::optional<int> maxCustomerCount;  ///< none in a timed level
    CustomerSpawning customerSpawning = CustomerSpawning::Paused;
    bool isBoomBoxActive = false;
};

}  // namespace corvane::customers
