#pragma once

// The customers of a merge level: who comes, when, to which counter and with which order, and
// each one's patience, serving and leaving.

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/data/ProbabilitySystem.h"
#include "game/events/merge/content/Holders.h"
#include "game/events/merge/level/AskProbabilitySystem.h"
#include "game/events/merge/level/CustomerArt.h"
#include "game/events/merge/level/LevelSignals.h"

namespace corvane::merge {

/// A mood of the customer's face, taken while the patience bar is at or above `triggerPoint`.
struct AnimationPoints {
    float triggerPoint = 0;
    std::string trigger;
    FIELDS(triggerPoint, trigger)
};

/// Finds the mood a bar value falls in, and says so only when it changed.
class TriggerPointManager {
public:
    explicit TriggerPointManager(std::vector<AnimationPoints> points = {})
        : animationPoints(std::move(points)) {}
    const AnimationPoints* FindTriggerInRange(float value) const;
    const AnimationPoints* UpdateStatusPoint(float value);

private:
    std::vector<AnimationPoints> animationPoints;
    const AnimationPoints* lastTrigger = nullptr;
};

class CustomerBehaviour;

/// How long a customer waits, draining on the level clock.
class CustomerPatientMeter : public Component {
    COMPONENT(CustomerPatientMeter, Component, Optional(meterStatus), Optional(meterFill),
              animationPoints, lowColor, highColor)

public:
    void Setup(int customerId, const CustomerWaitTime* waitTimeInfo);
    void StartDecreasePatient() { shouldDecreasePatient = true; }
    void PauseTimer() { shouldDecreasePatient = false; }
    void FillPatientMeter() { SetRemaining(maxTime); }
    void UpdatePatientMeterBy(float additionalSec) { SetRemaining(remainTime + additionalSec); }
    float PatientTime() const { return remainTime; }
    float PatientBar() const { return barValue; }
    float MaxTime() const { return maxTime; }

    /// The mood that the bar has just entered.
    std::function<void(const std::string&)> onMood;

protected:
    void Update() override;

private:
    void SetRemaining(float seconds);
    void UpdateMeter();

    Ref<Slider> meterStatus;
    Ref<Image> meterFill;
    std::vector<AnimationPoints> animationPoints;
    Color lowColor = Color::White();
    Color highColor = Color::White();
    TriggerPointManager triggerFinder;
    bool shouldDecreasePatient = false;
    bool isOver = false;
    float maxTime = 0;
    float remainTime = 0;
    float barValue = 1;
    std::int64_t shownPose = -1;
    int customerId = 0;
};

/// The bubble over a customer: what it still wants, in order.
class CustomerOrderHandler : public Component {
    COMPONENT(CustomerOrderHandler, Component, orderUIParent, orderPrefab, dishServeSoundId)

public:
    void CreateOrUpdateOrder(const std::vector<Dish>& dishes);
    void SetTableAndTokenInfo(int slot, int token) {
        this->slot = slot;
        this->token = token;
    }
    /// Whether it is wanted, and where the first picture of it is.
    std::optional<Vec2> HasDishInOrder(const Dish& dish) const;
    bool CanServe(const Dish& dish) const;
    /// Takes the dish, or refuses it.
    bool ServeOrder(const Dish& dish);
    const std::vector<Dish>& PendingOrder() const { return orderItems; }
    int PendingOrderCount() const { return static_cast<int>(orderItems.size()); }

    Ref<CustomerPatientMeter> patientMeter;
    Ref<CustomerBehaviour> owner;
    bool isOrderServed = true;  ///< false once it is leaving: nothing more is taken

private:
    Ref<Transform> orderUIParent;
    Template<> orderPrefab;
    std::string dishServeSoundId = "merge-serve";
    std::vector<Ref<GameObject>> orderUIItems;
    std::vector<Dish> orderItems;
    int slot = 0;
    int token = 0;
};

/// One customer, from sitting down at a counter to leaving it.
class CustomerBehaviour : public Component {
    COMPONENT(CustomerBehaviour, Component, patientMeter, orderHandler, customerArtParent,
              tokenCount, Optional(animator), Optional(fullyServedEffect), enterTrigger,
              exitTrigger, happyExitSoundId, angryExitSoundId, entrySoundId, exitSeconds, tokenFly,
              Optional(outfit))

public:
    void Setup(int customerId, int token, const CustomerInfo& customerInfo,
               std::vector<Dish> dishes, int counter);
    bool ServeDish(const Dish& dish);
    int CustomerId() const { return customerId; }
    int SlotId() const { return slotId; }
    float PatientTimer() const { return patientMeter ? patientMeter->PatientTime() : 0; }
    /// What it still wants; an indecisive customer wants its dishes before it shows them.
    std::vector<Dish> PendingOrder() const;
    bool IsLeaving() const { return isLeaving; }
    bool IsOrderShown() const { return isOrderShown; }
    std::optional<Vec2> GetServeData(const Dish& dish) const {
        return orderHandler->HasDishInOrder(dish);
    }
    Ref<CustomerPatientMeter> PatientMeter() const { return patientMeter; }
    Ref<CustomerArtAnimator> CustomerAnimator() const { return customerAnimator; }
    void PlaySound(const std::string& id) const;

    /// Where the tokens of a served customer fly, on the HUD; none without a HUD.
    static inline Ref<GameObject> tokenTarget;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlaceIndecisiveOrder();
    void OnFullyServed(const CustomerFullyServedSignal& signal);
    void OnPatienceOver(const PatientMeeterOverSignal& signal);
    void Exit();
    /// The customer's own look, from the event's scene.
    void CreateArt();
    void FlyTokens();
    void ExitCustomer();

    Ref<CustomerPatientMeter> patientMeter;
    Ref<CustomerOrderHandler> orderHandler;
    Ref<Transform> customerArtParent;
    Ref<CustomerArtAnimator> customerAnimator;
    Ref<Text> tokenCount;
    Ref<Animator> animator;
    Ref<GameObject> fullyServedEffect;
    std::string enterTrigger = "Enter";
    std::string exitTrigger = "Exit";
    std::string happyExitSoundId = "merge-happy";
    std::string angryExitSoundId = "merge-angry";
    std::string entrySoundId = "merge-arrive";
    float exitSeconds = 0.5f;
    Template<> tokenFly;
    /// What this customer wears over its look: how an event dresses its customers.
    Ref<Sprite> outfit;

    std::vector<Dish> dishes;
    CustomerTypes customerType = CustomerTypes::None;
    int customerId = 0;
    int slotId = 0;
    int token = 0;
    bool isOrderShown = false;
    bool isLeaving = false;
    RoutineHandle orderHandle;
    RoutineHandle exitHandle;
};

/// The level's mix of customer types, drawn as a bag of tickets.
class CustomerRetriever : public Component {
    COMPONENT(CustomerRetriever, Component)

public:
    void GetProbability();
    CustomerTypes GetNextCustomer();

private:
    core::ProbabilitySystem<CustomerTypes> probabilitySystem{1};
    bool hasItems = false;
};

/// Brings the customers to the counters, with their orders from the level's plan.
class MergeCustomerManager : public Component {
    COMPONENT(MergeCustomerManager, Component, customerRetriever, counters, customerParent)

public:
    void OnLevelStart();
    std::vector<Dish> GetOrderedDishes() const;
    /// The customer with the least patience left who wants the dish.
    Ref<CustomerBehaviour> FindCustomerForDish(const Dish& dish) const;
    Ref<CustomerBehaviour> GetFoodCounterById(int counterId) const;
    Vec2 CounterPosition(int counter) const;
    int CounterCount() const;
    void SetFtueRunning(bool running);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSpawnTimeStarted();
    void OnSpawnTimeStopped() { shouldSpawnCustomer = false; }
    void OnCustomerExit(const CustomerExitSignal& signal);
    void OnRefill();
    Routine RefillPatience();
    void AddPlanToOrderSizes(const std::vector<DishCount>& plan);
    int CheckForCustomer();
    void SpawnCustomer(int counter);
    std::vector<Dish> GetDishesForCustomer();
    const CustomerInfo* GetCustomerInfo(CustomerTypes type) const;
    int BusyCounters() const;
    bool IsBusy(int counter) const;
    void RecomputeMaxCustomerAtTime();

    Ref<CustomerRetriever> customerRetriever;
    Ref<Transform> counters;
    Ref<Transform> customerParent;

    std::optional<AskProbabilitySystem> askProbabilitySystem;
    std::vector<Dish> possibleDishes;
    std::vector<DishCount> orderPerCustomer;
    core::ProbabilitySystem<int> orderCountProbability{10};
    bool hasOrderSizes = false;
    std::vector<Ref<CustomerBehaviour>> customers;
    int customerId = 0;
    int totalCustomerSpawned = 0;
    int minSpawn = 0;
    int maxSpawn = 0;
    int maxCustomerAtTime = 0;
    float customerSpawnTime = 0;
    float lastCustomerSpawnedBefore = 0;
    std::size_t ftueCustomerId = 0;
    bool shouldSpawnCustomer = false;
    bool isFtueRunning = false;
    bool isPatienceMeterStartedForAllCustomers = true;
    RoutineHandle refill;
};

/// A customer type as the running event has it, else as all events share it; a type that may not
/// come is replaced by a regular customer, who comes even when it may not.
const CustomerInfo* FindCustomerInfo(CustomerTypes type, const MergeEventSpecificAssets* event,
                                     const MergeEventGenericAssets* generic);

/// An order of `count` dishes (one at least) taken out of the plan's `possibleDishes`; once the
/// plan is spent, drawn from what the level asks for.
std::vector<Dish> DrawOrder(int count, std::vector<Dish>& possibleDishes,
                            const std::vector<DishProbability>& asks);

}  // namespace corvane::merge
