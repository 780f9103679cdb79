/*
 * Feeds a plan of customers into a pool of reusable figures. While spawning is on, a routine wakes
 * every second, picks at random a planned customer whose time has come, and sends it in if a spot
 * and an idle figure of its type are both free. The customerSpawning state ties this together: the
 * clock's signals move it between paused and ongoing, and reaching the maximum makes it inactive,
 * which ends the routine. Added or reset customers return by having isInstantiated cleared, so
 * that the same search finds them again.
 */
#include "game/customers/CustomerManager.h"

#include <algorithm>

#include "game/core/Core.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/level/Levels.h"
#include "game/customers/figure/CharacterController.h"
#include "game/customers/plan/CustomerFTUEManager.h"
#include "game/customers/plan/CustomerOrderData.h"
#include "game/customers/superfans/SuperFanSpawnController.h"
#include "game/customers/superfans/SuperfanBenefits.h"
#include "game/customers/visit/CustomerSpawnData.h"
#include "game/level/public/LevelRandom.h"
#include "game/persistence/level/BoosterSignals.h"

namespace corvane::customers {

REGISTER(CustomerManager);

namespace {

constexpr float kSecondsBetweenSpawns = 1;

}  // namespace

void CustomerManager::Awake() {
    allCustomersCollection = GetComponentsInChildren<CustomerContainer>(true);
    for (const auto& container : allCustomersCollection) {
        container->customerTimer->DidChangeEmotionCallback.Add(
            this, [](CustomerEmotion emotion) { Fire(CustomerEmotionChangeSignal{emotion}); });
    }
}

void CustomerManager::OnEnable() {
    const level::LevelData& levelData = level::Levels().GetData();
    customerSpawning = CustomerSpawning::Paused;
    customerSpawnCount = 0;
    // Stays empty in a timed level. An empty optional never equals the count in SpawnCustomer, so
    // there the number of customers does not end the spawning.
    maxCustomerCount.reset();
    if (!levelData.HasSubGoal(level::SubGoalType::Timer)) maxCustomerCount = levelData.custCount;
    SuperfanBenefitCustomerCounter::Me().Reset();

    Subscribe<level::CustomerSpawnTimeStartedSignal>(&CustomerManager::OnCustomerSpawnTimerStarted);
    Subscribe<level::CustomerSpawnTimeStoppedSignal>(&CustomerManager::OnCustomerSpawnTimerStopped);
    Subscribe<ResetCustomersSignal>(&CustomerManager::ResetCustomers);
    Subscribe(&CustomerManager::DidAddCustomers);
    Subscribe(&CustomerManager::SpawnFTUECustomer);
    Subscribe<level::ActivatedBoosterSignal>([this](const level::BoosterSignal& signal) {
        if (signal.BoosterType == level::BoosterTypes::BoomBox) isBoomBoxActive = true;
    });
    Subscribe<level::DeactivatedBoosterSignal>([this](const level::BoosterSignal& signal) {
        if (signal.BoosterType == level::BoosterTypes::BoomBox) isBoomBoxActive = false;
    });
}

void CustomerManager::Check(ContentReport& report) {
    const auto pool = GetComponentsInChildren<CustomerContainer>(true);
    for (const CustomerType type : EnumValues<CustomerType>()) {
        const auto count = std::ranges::count(pool, type, [](auto it) { return it->customerType; });
        // Regular customers may fill all the spots at once, so each spot needs a figure. With four
        // spots the pool must hold four regular figures and one of each other type.
        const auto needed =
            type == CustomerType::Regular ? std::ssize(customerSpawnData->Spots()) : 1;
        report.Require(count >= needed, "The pool has too few " + EnumName(type) + " figures");
    }
}

Customers CustomerManager::InState(CustomerMotionState state) const {
    // Filters a copy, so the pool itself keeps all its figures in their order.
    Customers found = allCustomersCollection;
    std::erase_if(found, [&](const auto& it) { return it->customer->MotionState() != state; });
    return found;
}

Customers CustomerManager::GetCustomersByType(CustomerType type) const {
    Customers found = allCustomersCollection;
    std::erase_if(found, [&](const auto& it) { return it->customerType != type; });
    return found;
}

Customers CustomerManager::ServableCustomersByPatience() const {
    Customers servable = ServableCustomers();
    // The sort is stable: customers with equal patience keep the order of the pool.
    std::ranges::stable_sort(servable, {},
                             [](const auto& it) { return it->customerTimer->Progress(); });
    return servable;
}

// Customers already in the kitchen go on even when spawning is over; only the search for new ones
// depends on the state.
void CustomerManager::OnCustomerSpawnTimerStarted() {
    ResumeCustomers();
    if (customerSpawning != CustomerSpawning::Inactive) StartSpawning();
}

void CustomerManager::OnCustomerSpawnTimerStopped() {
    PauseCustomers();
    // Inactive must survive a stop. If it became Paused, the next start signal would spawn
    // customers past the maximum.
    if (customerSpawning != CustomerSpawning::Inactive) customerSpawning = CustomerSpawning::Paused;
}

void CustomerManager::StartSpawning() {
    customerSpawning = CustomerSpawning::OnGoing;
    StartRoutine(CheckForCustomerSpawn());
}

Routine CustomerManager::CheckForCustomerSpawn() {
    while (customerSpawning == CustomerSpawning::OnGoing) {
        // A customer planned for 30 becomes a candidate in the first pass that reads a clock of 30
        // or more.
        SpawnOneOf([now = levelScoreData->customerSpawnTime](const CustomerDetails& details) {
            return now >= static_cast<float>(details.inTime);
        });
        // A pass brings at most one customer, so three who are due together come in three passes,
        // a second apart, if spots and figures are free.
        co_await RealSeconds(kSecondsBetweenSpawns);
    }
}

void CustomerManager::SpawnFTUECustomer(const SpawnFTUECustomerSignal& signal) {
    SpawnOneOf([&](const CustomerDetails& it) { return it.customerType == signal.customerType; });
}

void CustomerManager::SpawnOneOf(const Callback<bool(const CustomerDetails&)>& isCandidate) {
    // Only this copy of the list is thinned out. Its entries are shared with the plan, so the
    // marks that SpawnCustomer sets on the picked one show there too.
    CustomerPlan candidates = customerData->CustomerDetailsCollection;
    std::erase_if(candidates,
                  [&](const auto& it) { return it->isInstantiated || !isCandidate(*it); });
    if (candidates.empty() || !customerSpawnData->IsSpotAvailable()) return;
    SpawnCustomer(level::LevelRandom().Pick(candidates), customerSpawnData->AvailableSpot());
}

void CustomerManager::SpawnCustomer(const Shared<CustomerDetails>& details,
                                    Ref<CustomerSpawnDetails> spot) {
    Customers idle = InState(CustomerMotionState::None);
    std::erase_if(idle, [&](const auto& it) { return it->customerType != details->customerType; });
    // Leaves before anything is counted or marked, so the planned customer can be picked again in
    // a later pass.
    if (idle.empty()) return;
    // This customer is already in the count. With a maximum of 8, the eighth turns spawning off
    // but still comes in, and the routine stops at its next check.
    if (++customerSpawnCount == maxCustomerCount) customerSpawning = CustomerSpawning::Inactive;

    const auto container = details->customerType == CustomerType::SuperFan
                               ? superFanSpawnController->GetSelectedSuperfan(idle)
                               : level::LevelRandom().Pick(idle);
    const auto tutorial = CustomerFTUEManager::Instance();
    // Written on every visit, since the figure is reused and would otherwise keep the flag from
    // its last customer.
    container->customer->isFTUECustomer = tutorial && tutorial->Pending();
    if (container->customer->isFTUECustomer) {
        // A script with no dishes keeps the planned order.
        if (Order order = tutorial->TakeOrder(); !order.empty()) {
            // The size must be read before the move takes the dishes out of the order.
            details->noOfOrders = static_cast<int>(order.size());
            details->dishes = std::move(order);
        }
    }

    // Takes the entry out of the search and the spot out of use. With didReset cleared,
    // LetComeAgain waits for this customer's reset signal instead of freeing the entry at once.
    details->isInstantiated = true;
    details->didReset = false;
    spot->isAvailable = false;
    container->customer->Init(details, spot, customerSpawnData->ResetSpot());
}

// Those who are ordering have their patience and animation stopped; those on their way in or out
// have their walk stopped as well.
void CustomerManager::PauseCustomers() {
    for (const auto& container : ServableCustomers()) {
        container->customerTimer->PauseTimer();
        container->characterController->PauseAnimation();
    }
    for (const auto& container : EntryCustomers()) container->Freeze();
    for (const auto& container : ExitCustomers()) container->Freeze();
}

void CustomerManager::ResumeCustomers() {
    for (const auto& container : ServableCustomers()) ResumePatience(*container);
    // All of them: one who was frozen on arriving may have begun to order since.
    for (const auto& container : allCustomersCollection) container->Unfreeze();
}

// Without the boom box everyone resumes, a dancing customer through the delayed call with no
// delay. While it plays, a customer whose progress is exactly 1 stays stopped: one at 0.6 resumes,
// one at 1 does not.
void CustomerManager::ResumePatience(CustomerContainer& container) const {
    CustomerTimer& timer = *container.customerTimer;
    const bool isDancing = container.customer->SuperFanBoosterActivated &&
                           SuperfanBenefitCustomerCounter::Me().Kind() == SuperfanType::Beatboxer;
    if (isDancing && !isBoomBoxActive) {
        timer.ResumeTimerAfterSeconds(0);
    } else if (!isBoomBoxActive || timer.Progress() != 1) {
        timer.ResumeTimer();
    }
}

void CustomerManager::DidAddCustomers(const AddCustomersSignalData& signal) {
    customerData->GrowTo(signal.value);
    LetComeAgain(signal.value);
    customerData->ShuffleCustomerData(0);
    customerData->MakeAllCustomersRegular();
    // Raised before spawning starts, because only an exact match ends it. With 8 of 8 spawned,
    // adding 3 makes the maximum 11, and the third new customer ends the spawning. A timed level
    // stays without a maximum.
    if (maxCustomerCount) *maxCustomerCount += signal.value;
    // Started whatever the state was, so this also revives spawning that had become inactive.
    StartSpawning();
}

void CustomerManager::ResetCustomers() {
    LetComeAgain(static_cast<int>(customerData->CustomerDetailsCollection.size()));
    // The spawn time loses its fraction here: 42.7 is passed on as 42.
    customerData->ShuffleCustomerData(TruncateToInt(levelScoreData->customerSpawnTime));
}

void CustomerManager::LetComeAgain(int count) {
    const CustomerPlan& plan = customerData->CustomerDetailsCollection;
    // Stops at the end of the plan, so a count of 5 with three entries touches three.
    for (int i = 0; i < count && i < std::ssize(plan); ++i) {
        if (plan[i]->didReset) {
            plan[i]->isInstantiated = plan[i]->didReset = false;
        } else {
            // This entry has not been reset yet; the handler makes it a candidate when the signal
            // names it.
            Subscribe(&CustomerManager::OnCustomerReset);
        }
    }
}

void CustomerManager::OnCustomerReset(const OnCustomerResetSignal& signal) {
    signal.customerDetails->isInstantiated = false;
}

}  // namespace corvane::customers
