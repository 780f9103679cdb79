/*
 * Runs a merge level's customers from arrival to exit. MergeCustomerManager plans the orders at
 * level start, then lets a clock and the free counters decide when to spawn; each
 * CustomerBehaviour joins a patience meter and an order handler. Either part ends the visit by a
 * signal carrying the customer's id: the last dish served or the patience gone leads to Exit, and
 * after a delay ExitCustomer tells the manager, which destroys the customer. Patience and spawning
 * advance by the same GamePlayTimerManager step, and the lesson flag in the event data holds
 * patience still.
 */
#include "game/events/merge/level/Customers.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/support/Clock.h"
#include "engine/ui/Text.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/board/DishArt.h"
#include "game/events/merge/level/GamePlay.h"
#include "game/events/merge/level/LevelManager.h"
#include "game/events/merge/level/MergeLevel.h"

namespace corvane::merge {

REGISTER(CustomerPatientMeter);
REGISTER(CustomerOrderHandler);
REGISTER(CustomerBehaviour);
REGISTER(CustomerRetriever);
REGISTER(MergeCustomerManager);

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }
LevelManager& Levels() { return LevelManager::Me(); }

// Without a timer the step is 0, so patience stops falling and the wait for the next customer
// stops growing.
float ClockStep() {
    const auto timer = GamePlayTimerManager::Me();
    return timer ? timer->TimeDiff : 0;
}

/// A serve buys this much more patience.
constexpr float kServeBonusSeconds = 0.5f;
/// Below this share of patience a customer leaves angry.
constexpr float kAngryBar = 0.2f;
/// The moods of a customer that leaves: served, or not.
constexpr char kHappyMood[] = "Happy";
constexpr char kAngryMood[] = "Angry";
constexpr int kIndecisiveEarliestOrderSeconds = 2;
// After a refill the first meter starts again after this pause, and the others follow one by one
// at the longer one below.
constexpr float kFirstRefillSeconds = 0.5f;
constexpr float kNextRefillSeconds = 1;
constexpr float kTokenFlyHeight = 160;
constexpr float kTokenFlySeconds = 0.9f;
/// The lesson's first customer comes at the first look.
constexpr float kFtueFirstSpawn = 200;

std::string DishesText(const std::vector<Dish>& dishes) {
    std::vector<std::string> texts;
    for (const Dish& dish : dishes) texts.push_back(Format("{0} {1}", dish.id, dish.level));
    return "[" + Join(texts, ", ") + "]";
}

// Three customers with two dishes each read as "3 x 2".
std::string OrderSizesText(const std::vector<DishCount>& sizes) {
    std::vector<std::string> texts;
    for (const DishCount& size : sizes) {
        texts.push_back(Format("{0} x {1}", size.numOfCustomer, size.orderCount));
    }
    return "[" + Join(texts, ", ") + "]";
}

}  // namespace

// Draws from the plan without putting back: a chosen dish is erased from the caller's list, so the
// orders together use up what was planned. The result is shorter than count, or empty, only when
// both the plan and the asks run out.
std::vector<Dish> DrawOrder(int count, std::vector<Dish>& possibleDishes,
                            const std::vector<DishProbability>& asks) {
    // Every customer wants something: one who could be served nothing would never leave counted.
    count = std::max(count, 1);
    std::vector<Dish> order;
    for (int i = 0; i < count; ++i) {
        if (!possibleDishes.empty()) {
            const int at =
                Random::Stream("merge").Range(0, static_cast<int>(possibleDishes.size()));
            order.push_back(possibleDishes[at]);
            possibleDishes.erase(possibleDishes.begin() + at);
            continue;
        }
        // A customer who came in the place of one who left unserved finds the plan spent: it
        // asks for what the level asks for.
        if (asks.empty()) break;
        int tickets = 0;
        // Each ask holds at least one ticket, so a dish with probability 0 can still come up here.
        // With asks of 50 and 0 there are 51 tickets: draws 0 to 49 take the first, and 50 takes
        // the second.
        for (const DishProbability& ask : asks) tickets += std::max(ask.probability, 1);
        int draw = Random::Stream("merge").Range(0, tickets);
        for (const DishProbability& ask : asks) {
            draw -= std::max(ask.probability, 1);
            if (draw < 0) {
                order.push_back({ask.id, ask.level});
                break;
            }
        }
    }
    return order;
}

// The event's own entry wins, and the generic assets are looked at only when the event has none
// for the type. A type that is missing or not allowed falls back to Regular, which is accepted
// whether allowed or not, so the recursion goes one step deep at most. The result is null when
// neither source knows Regular.
const CustomerInfo* FindCustomerInfo(CustomerTypes type, const MergeEventSpecificAssets* event,
                                     const MergeEventGenericAssets* generic) {
    const CustomerInfo* info = nullptr;
    bool isAllowed = false;
    if (event) info = event->TryGetCustomerInfoByType(type, isAllowed);
    if (!info && generic) info = generic->TryGetCustomerInfoByType(type, isAllowed);
    if (info && (isAllowed || type == CustomerTypes::Regular)) return info;
    return type == CustomerTypes::Regular
               ? info
               : FindCustomerInfo(CustomerTypes::Regular, event, generic);
}

// The moods.

const AnimationPoints* TriggerPointManager::FindTriggerInRange(float value) const {
    const std::size_t count = animationPoints.size();
    for (std::size_t i = 0; i < count; ++i) {
        const AnimationPoints& point = animationPoints[i];
        if (i + 1 == count) {
            // Neighbouring points form ranges that include their start and not their end, so the
            // points must be in ascending order. With points at 0.2, 0.5 and 0.8, a value of 0.5
            // belongs to the second.
            if (value < point.triggerPoint) return &point;
        } else if (value >= point.triggerPoint && value < animationPoints[i + 1].triggerPoint) {
            return &point;
        }
    }
    return nullptr;
}

// Answers a point only when it differs from the last one found, so a mood is triggered once on
// entering its range and not on every frame. Finding no point is remembered too, and coming back
// to the earlier range then triggers it again.
const AnimationPoints* TriggerPointManager::UpdateStatusPoint(float value) {
    const AnimationPoints* found = FindTriggerInRange(value);
    if (found == lastTrigger) return nullptr;
    lastTrigger = found;
    return found;
}

// Patience.

void CustomerPatientMeter::Setup(int id, const CustomerWaitTime* waitTimeInfo) {
    customerId = id;
    // A new finder forgets the last mood, so the first update reports the mood the bar starts in.
    triggerFinder = TriggerPointManager(animationPoints);
    maxTime = waitTimeInfo ? static_cast<float>(waitTimeInfo->waitTimeRange.Draw()) : 0;
    remainTime = waitTimeInfo ? waitTimeInfo->initialPercentage * maxTime : 0;
    barValue = maxTime > 0 ? remainTime / maxTime : 0;
    // This must come before UpdateMeter. With no wait time the bar is 0, and that call already
    // reports the patience as over, with the id set above.
    isOver = false;
    UpdateMeter();
}

void CustomerPatientMeter::Update() {
    // While a lesson runs patience stands still for everyone, whatever the meter's own switch
    // says.
    if (!shouldDecreasePatient || Adapter().EventData().isFtueRunning) return;
    remainTime = std::max(remainTime - ClockStep(), 0.f);
    barValue = maxTime > 0 ? remainTime / maxTime : 0;
    if (const AnimationPoints* point = triggerFinder.UpdateStatusPoint(barValue); point && onMood) {
        onMood(point->trigger);
    }
    // The number of the current pose: at 10 poses a second, times 3.14 and 3.18 both give 31, and
    // 3.25 gives 32. The meter is redrawn only when the number changes, but an empty bar goes
    // through at once, so that the end of patience is not held back until the next pose.
    const auto pose =
        static_cast<std::int64_t>(std::floor(Clock::RealTime() * kLevelPosesPerSecond));
    if (pose != std::exchange(shownPose, pose) || barValue <= 0) UpdateMeter();
}

void CustomerPatientMeter::SetRemaining(float seconds) {
    remainTime = std::clamp(seconds, 0.f, maxTime);
    barValue = maxTime > 0 ? remainTime / maxTime : 0;
    // Patience above zero arms the over signal again. The countdown does not restart by this: once
    // it has run out, StartDecreasePatient has to be called.
    if (remainTime > 0) isOver = false;
    UpdateMeter();
}

void CustomerPatientMeter::UpdateMeter() {
    if (meterStatus) meterStatus->SetValue(barValue);
    if (meterFill) {
        // The colour slides in a straight line from lowColor at an empty bar to highColor at a
        // full one, alpha included.
        const auto mix = [this](float low, float high) { return low + (high - low) * barValue; };
        meterFill->SetColor({mix(lowColor.r, highColor.r), mix(lowColor.g, highColor.g),
                             mix(lowColor.b, highColor.b), mix(lowColor.a, highColor.a)});
    }
    if (barValue > 0 || isOver) return;
    barValue = 0;
    shouldDecreasePatient = false;
    // Set before the signal goes out, so that a listener that causes another redraw cannot make it
    // fire twice.
    isOver = true;
    Fire(PatientMeeterOverSignal{customerId});
}

// The order.

void CustomerOrderHandler::CreateOrUpdateOrder(const std::vector<Dish>& dishes) {
    for (const Dish& dish : dishes) {
        const auto item = orderPrefab.Instantiate(orderUIParent);
        if (const auto image = item->GetComponentInChildren<Image>()) {
            if (const auto picture = DishSprite(dish.id, dish.level)) image->SetSprite(picture);
        }
        Tween::Scale(item->GetTransform(), 1.15f, 0.15f).SetLoops(2, LoopType::Yoyo);
        orderUIItems.push_back(item);
        orderItems.push_back(dish);
    }
}

// Answers where the dish's picture stands, for a dish still wanted by a customer with patience
// left; otherwise nothing.
std::optional<Vec2> CustomerOrderHandler::HasDishInOrder(const Dish& dish) const {
    if (!patientMeter || patientMeter->PatientTime() <= 0) return std::nullopt;
    for (std::size_t i = 0; i < orderItems.size(); ++i) {
        if (orderItems[i] == dish && orderUIItems[i])
            return orderUIItems[i]->GetTransform()->WorldPosition();
    }
    return std::nullopt;
}

bool CustomerOrderHandler::CanServe(const Dish& dish) const {
    return std::ranges::find(orderItems, dish) != orderItems.end();
}

bool CustomerOrderHandler::ServeOrder(const Dish& dish) {
    // Here isOrderServed means that the order may be served: Setup turns it on and Exit turns it
    // off.
    if (!isOrderServed || !CanServe(dish)) return false;
    if (patientMeter) patientMeter->UpdatePatientMeterBy(kServeBonusSeconds);
    const auto last = std::ranges::find(orderItems.rbegin(), orderItems.rend(), dish);
    // The base of a reverse iterator lies one past its element, hence the 1 taken off. Serving A
    // to an order of A, B, A finds the last A, with its base at 3, and removes index 2 from both
    // lists.
    const auto at = std::distance(orderItems.begin(), last.base()) - 1;
    orderItems.erase(orderItems.begin() + at);
    if (const auto item = orderUIItems[at]) Destroy(item);
    orderUIItems.erase(orderUIItems.begin() + at);
    PlayMergeSound(dishServeSoundId);
    if (orderItems.empty()) {
        // The owner answers this signal by starting its exit. The last value says whether there is
        // a target for the tokens to fly to.
        Fire(CustomerFullyServedSignal{slot, owner ? owner->CustomerId() : 0, token,
                                       CustomerBehaviour::tokenTarget != nullptr});
    }
    return true;
}

// The customer.

void CustomerBehaviour::Awake() {
    // Signals reach every customer in the level, so each handler compares the id before it acts.
    SignalManager::Subscribe(this, &CustomerBehaviour::OnFullyServed);
    SignalManager::Subscribe(this, &CustomerBehaviour::OnPatienceOver);
    // A customer of an abandoned play reports nothing more.
    SignalManager::Subscribe<RestartSignal>(this, [this] {
        exitHandle.Stop();
        orderHandle.Stop();
    });
}

// The delayed calls point at this object and must not come due after it is gone.
void CustomerBehaviour::OnDestroy() {
    exitHandle.Stop();
    orderHandle.Stop();
}

void CustomerBehaviour::Setup(int id, int levelToken, const CustomerInfo& customerInfo,
                              std::vector<Dish> order, int counter) {
    orderHandler->isOrderServed = true;
    orderHandler->owner = this;
    orderHandler->patientMeter = patientMeter;
    // The id has to be in place before the meter is set up, as the meter can signal from within
    // its Setup and the handler here looks for this id.
    customerId = id;
    dishes = std::move(order);
    // A type's own reward goes before the level's: with a level token of 3, a type with 5 pays 5
    // and a type with 0 pays 3.
    token = customerInfo.token >= 1 ? customerInfo.token : levelToken;
    tokenCount->SetText(std::to_string(token));
    slotId = counter;
    customerType = customerInfo.type;
    orderHandler->SetTableAndTokenInfo(slotId, token);
    patientMeter->Setup(customerId, Levels().GetCustomerWaitTimeByType(customerType));
    // The animator is looked up when a mood arrives, so the callback can be set before CreateArt
    // has made one.
    patientMeter->onMood = [this](const std::string& trigger) {
        if (customerAnimator) customerAnimator->SetTrigger(trigger);
    };
    patientMeter->StartDecreasePatient();
    if (customerType == CustomerTypes::Indecisive) {
        // The upper end of an integer range is left out, so the 1 added lets the latest second be
        // drawn too. Until the call comes the customer stands there with its dishes chosen but not
        // shown.
        const int seconds = Random::Stream("merge").Range(kIndecisiveEarliestOrderSeconds,
                                                          kIndecisiveLatestOrderSeconds + 1);
        orderHandle =
            After(static_cast<float>(seconds), {this, &CustomerBehaviour::PlaceIndecisiveOrder});
    } else if (customerType != CustomerTypes::None) {
        orderHandler->CreateOrUpdateOrder(dishes);
        isOrderShown = true;
    }
    CreateArt();
    if (animator && !enterTrigger.empty()) animator->SetTrigger(enterTrigger);
    PlaySound(entrySoundId);
    // Sent last, when the order, the meter and the look are in place for whoever listens.
    Fire(CustomerEnterSignal{customerId, static_cast<std::uint8_t>(slotId), customerType});
}

// A customer without a look still plays its part; its moods are then skipped, as each use of
// customerAnimator checks for null.
void CustomerBehaviour::CreateArt() {
    const ICustomerArtRetriever* retriever = ICustomerArtRetriever::Current();
    const auto look =
        retriever ? retriever->GetCustomerArtByType(customerType) : Template<CustomerArtAnimator>();
    if (!look) return;
    customerAnimator = look.Instantiate(customerArtParent);
    customerAnimator->Dress(outfit);
}

void CustomerBehaviour::PlaceIndecisiveOrder() {
    if (isLeaving || isOrderShown) return;
    orderHandler->CreateOrUpdateOrder(dishes);
    isOrderShown = true;
}

// Before the order shows, the handler's list is still empty, so the chosen dishes are answered
// instead. An indecisive customer who leaves before ordering thus counts as having its whole order
// open.
std::vector<Dish> CustomerBehaviour::PendingOrder() const {
    return isOrderShown ? orderHandler->PendingOrder() : dishes;
}

bool CustomerBehaviour::ServeDish(const Dish& dish) {
    return !isLeaving && isOrderShown && orderHandler->ServeOrder(dish);
}

void CustomerBehaviour::PlaySound(const std::string& id) const { PlayMergeSound(id); }

// The first cause to leave wins: once isLeaving is set, neither a serve nor the end of patience
// starts a second exit.
void CustomerBehaviour::OnFullyServed(const CustomerFullyServedSignal& signal) {
    if (signal.CustomerId != customerId || isLeaving) return;
    if (fullyServedEffect) fullyServedEffect->SetActive(true);
    Exit();
}

void CustomerBehaviour::OnPatienceOver(const PatientMeeterOverSignal& signal) {
    if (signal.CustomerId == customerId && !isLeaving) Exit();
}

// Shuts everything that could still change the customer, then plays the farewell and leaves the
// removal to ExitCustomer. Until then the customer stays in the manager's list and keeps its
// counter busy.
void CustomerBehaviour::Exit() {
    isLeaving = true;
    orderHandle.Stop();
    orderHandler->isOrderServed = false;
    patientMeter->PauseTimer();
    // The sound follows the patience left, while the mood below follows the order: a customer
    // fully served at a bar of 0.1 gets the angry sound and the Happy trigger.
    PlaySound(patientMeter->PatientBar() <= kAngryBar ? angryExitSoundId : happyExitSoundId);
    // An empty handler alone does not prove a served customer, since an order not yet shown is
    // empty there as well.
    const bool isServed = orderHandler->PendingOrderCount() == 0 && isOrderShown;
    if (customerAnimator) customerAnimator->SetTrigger(isServed ? kHappyMood : kAngryMood);
    if (isServed) FlyTokens();
    if (animator && !exitTrigger.empty()) animator->SetTrigger(exitTrigger);
    exitHandle = After(exitSeconds, {this, &CustomerBehaviour::ExitCustomer});
}

void CustomerBehaviour::FlyTokens() {
    if (!tokenTarget || !tokenFly) return;
    // The tokens leave from the customer and outlive it: they belong to the play area.
    const auto flight = tokenFly.Instantiate(Object()->Parent());
    flight->GetTransform()->SetWorldPosition(tokenCount->GetTransform()->WorldPosition());
    Tween::Jump(flight, tokenTarget->GetTransform()->WorldPosition(), kTokenFlyHeight,
                kTokenFlySeconds)
        .OnComplete({flight.Get(), [flight] {
                         // The target is checked again on landing, as it may have gone during the
                         // flight.
                         if (tokenTarget) Tween::Punch(tokenTarget);
                         Destroy(flight);
                     }});
}

void CustomerBehaviour::ExitCustomer() {
    // Everything it tells is taken now: its exit lets the manager destroy it. The failure goes
    // first, so that the level counts it before it looks whether everyone has come and gone.
    const CustomerExitSignal exit{static_cast<std::uint8_t>(slotId), customerId, customerType,
                                  static_cast<int>(PendingOrder().size())};
    if (exit.PendingOrder > 0) Fire<CustomerFailedSignal>();
    Fire(exit);
}

// The mix of types.

void CustomerRetriever::GetProbability() {
    probabilitySystem = core::ProbabilitySystem<CustomerTypes>(1);
    hasItems = false;
    for (const CustomerProbability& customer : Levels().GetCustomerProbability()) {
        if (customer.probability < 1) continue;
        probabilitySystem.AddItem(customer.type, customer.probability);
        hasItems = true;
    }
}

CustomerTypes CustomerRetriever::GetNextCustomer() {
    return hasItems ? probabilitySystem.GetRandomItem().Item : CustomerTypes::Regular;
}

// The manager.

void MergeCustomerManager::OnEnable() {
    Subscribe<LevelStartSignal>(&MergeCustomerManager::OnLevelStart);
    Subscribe<CustomerSpawnTimeStartedSignal>(&MergeCustomerManager::OnSpawnTimeStarted);
    Subscribe<CustomerSpawnTimeStoppedSignal>(&MergeCustomerManager::OnSpawnTimeStopped);
    Subscribe(&MergeCustomerManager::OnCustomerExit);
    Subscribe<RefillPatientMeterAndAddCustomerSignal>(&MergeCustomerManager::OnRefill);
}

void MergeCustomerManager::OnDestroy() {
    shouldSpawnCustomer = false;
    refill.Stop();
}

// Prepares the whole level before the timer starts: the mix of types, the dishes to be ordered,
// the weights of the order sizes, and the lesson if its steps are not all done.
void MergeCustomerManager::OnLevelStart() {
    Levels().GetCurrentLevelData();
    if (customerRetriever) customerRetriever->GetProbability();
    const int count = Levels().GetMaxCustomerForLevel();
    askProbabilitySystem.emplace(count, Levels().GetOrderCountProbability(),
                                 Levels().GetOrderDishAskProbability());
    const OrderPlan plan =
        askProbabilitySystem->GetDishesForOrder(Levels().GetMaxDishCountToVerify());
    possibleDishes = plan.orderDishes;
    orderPerCustomer = plan.customerWithOrderCount;
    Log::Info(kTag,
              Format("Level: {0},\nMaxDishes As per Design Data: {1},\nActual Dish Required "
                     "as per probability: {2},\nCustomer Order Info: {3}\nDishes To Order:\n{4}",
                     Levels().CurrentLevel() ? Levels().CurrentLevel()->levelNo : 0,
                     plan.maxDishesAsPerDesignData, plan.maxDishesAsPerProbability,
                     OrderSizesText(orderPerCustomer), DishesText(possibleDishes)));
    orderCountProbability = core::ProbabilitySystem<int>(10);
    hasOrderSizes = false;
    AddPlanToOrderSizes(orderPerCustomer);
    customerId = 0;
    const LevelFtueInfo* ftue = Levels().LevelFtue();
    if (ftue && Adapter().EventData().completedGPFtueStepId < ftue->ftueSteps.size()) {
        Adapter().EventData().isFtueRunning = true;
        isFtueRunning = true;
        // Reads isFtueRunning, so it has to follow the line that sets it.
        RecomputeMaxCustomerAtTime();
        // The wait is counted as long past, so the first update can spawn unless the level's
        // interval is 200 seconds or more.
        lastCustomerSpawnedBefore = kFtueFirstSpawn;
    }
    ftueCustomerId = 0;
    if (const auto timer = GamePlayTimerManager::Me()) timer->StartTimer();
}

// The number of customers is the weight of a size: with six customers for one dish and four for
// two, one dish is drawn six times in ten on average. Sizes without customers are skipped, and if
// none is ever added each order has one dish.
void MergeCustomerManager::AddPlanToOrderSizes(const std::vector<DishCount>& plan) {
    for (const DishCount& size : plan) {
        if (size.numOfCustomer < 1) continue;
        orderCountProbability.AddItem(size.orderCount, static_cast<int>(size.numOfCustomer));
        hasOrderSizes = true;
    }
}

// The manager's flag steers the scripted orders and the customer limit, the one in the event data
// stops the patience meters; both must change together. The limit is worked out last because it
// depends on the first.
void MergeCustomerManager::SetFtueRunning(bool running) {
    isFtueRunning = running;
    Adapter().EventData().isFtueRunning = running;
    RecomputeMaxCustomerAtTime();
}

void MergeCustomerManager::RecomputeMaxCustomerAtTime() {
    maxCustomerAtTime = Levels().GetMaxCustomerAtTime();
    const LevelFtueInfo* ftue = Levels().LevelFtue();
    if (ftue && ftue->isActive && isFtueRunning) maxCustomerAtTime = ftue->maxCustomerAtTime;
}

void MergeCustomerManager::OnSpawnTimeStarted() {
    shouldSpawnCustomer = true;
    Levels().GetCurrentLevelData();
    RecomputeMaxCustomerAtTime();
    const MinMax interval = Levels().GetCustomerSpawnInterval();
    minSpawn = std::min(interval.min, interval.max);
    maxSpawn = std::max(interval.min, interval.max);
    // Equal ends would leave no range to draw from: 5 and 5 become 5 to 6. The interval is drawn
    // once here and is not drawn anew for each customer.
    if (minSpawn == maxSpawn) ++maxSpawn;
    customerSpawnTime =
        Random::Stream("merge").Range(static_cast<float>(minSpawn), static_cast<float>(maxSpawn));
}

void MergeCustomerManager::Update() {
    if (!shouldSpawnCustomer) return;
    lastCustomerSpawnedBefore += ClockStep();
    if (const int counter = CheckForCustomer(); counter >= 0) SpawnCustomer(counter);
}

int MergeCustomerManager::CounterCount() const {
    return counters ? counters->Object()->ChildCount() : 0;
}

// Needs counters to be set and an index below CounterCount(); CheckForCustomer answers only such
// indexes.
Vec2 MergeCustomerManager::CounterPosition(int counter) const {
    return counters->Object()->Child(counter)->GetTransform()->WorldPosition();
}

bool MergeCustomerManager::IsBusy(int counter) const {
    return std::ranges::any_of(customers, [counter](const Ref<CustomerBehaviour>& customer) {
        return customer && customer->SlotId() == counter;
    });
}

int MergeCustomerManager::BusyCounters() const {
    int busy = 0;
    for (int counter = 0; counter < CounterCount(); ++counter) busy += IsBusy(counter) ? 1 : 0;
    return busy;
}

// Answers the lowest free counter, or -1 when nobody may come now.
int MergeCustomerManager::CheckForCustomer() {
    if (lastCustomerSpawnedBefore <= customerSpawnTime) return -1;
    if (totalCustomerSpawned >= Levels().GetMaxCustomerForLevel()) return -1;
    // The wait starts over even if the checks below refuse. With an interval of 4 seconds and full
    // counters, the next look comes only after more than 4 further seconds, not as soon as a
    // counter is free.
    lastCustomerSpawnedBefore = 0;
    if (BusyCounters() >= maxCustomerAtTime) return -1;
    if (!isPatienceMeterStartedForAllCustomers) return -1;
    for (int counter = 0; counter < CounterCount(); ++counter) {
        if (!IsBusy(counter)) return counter;
    }
    return -1;
}

const CustomerInfo* MergeCustomerManager::GetCustomerInfo(CustomerTypes type) const {
    return FindCustomerInfo(type, Adapter().EventAssets().Get(), Adapter().GenericAssets().Get());
}

void MergeCustomerManager::SpawnCustomer(int counter) {
    const CustomerTypes type =
        customerRetriever ? customerRetriever->GetNextCustomer() : CustomerTypes::Regular;
    // Drawing None lets this arrival pass: nobody comes, and the next try is a full interval away.
    if (type == CustomerTypes::None) return;
    const CustomerInfo* info = GetCustomerInfo(type);
    if (!info) return Log::Error(kTag, Format("no customer of the type {0}", EnumName(type)));
    const auto made =
        info->customerPrefab ? info->customerPrefab.Instantiate(customerParent) : Ref<GameObject>();
    const auto customer = made ? made->GetComponent<CustomerBehaviour>() : nullptr;
    if (!customer) {
        if (made) Destroy(made);
        return Log::Error(kTag, Format("no customer template for {0}", EnumName(type)));
    }
    customer->GetTransform()->SetWorldPosition(CounterPosition(counter));
    customer->Object()->SetName(Format("customer{0}", counter));
    // The customer is listed before Setup, since Setup sends signals and the manager finds
    // customers through this list. The order is drawn only after the checks above, so a failed
    // spawn takes no dishes from the plan.
    customers.push_back(customer);
    std::vector<Dish> order = GetDishesForCustomer();
    ++totalCustomerSpawned;
    customer->Setup(customerId++, Levels().GetTokenPerCustomer(), *info, std::move(order), counter);
}

std::vector<Dish> MergeCustomerManager::GetDishesForCustomer() {
    const LevelFtueInfo* ftue = Levels().LevelFtue();
    // While the lesson runs its customers ask for the scripted dishes in turn, without touching
    // the plan. When the script has no more customers, the orders are drawn as usual.
    if (isFtueRunning && ftue && ftue->isActive && ftueCustomerId < ftue->Customers.size()) {
        return ftue->Customers[ftueCustomerId++].ftueDish;
    }
    const int count = hasOrderSizes ? orderCountProbability.GetRandomItem().Item : 1;
    std::vector<Dish> order =
        DrawOrder(count, possibleDishes, Levels().GetOrderDishAskProbability());
    Log::Info(kTag, "Current Order Dishes: " + DishesText(order));
    return order;
}

std::vector<Dish> MergeCustomerManager::GetOrderedDishes() const {
    std::vector<Dish> ordered;
    for (const auto& customer : customers) {
        // An order that does not show yet is not asked for yet.
        if (!customer || customer->IsLeaving() || !customer->IsOrderShown()) continue;
        const std::vector<Dish> pending = customer->PendingOrder();
        ordered.insert(ordered.end(), pending.begin(), pending.end());
    }
    return ordered;
}

// A dish goes to the customer who has the least time left: of two who want it with 8 and 3
// seconds, the one with 3. On a tie the one who came first keeps it.
Ref<CustomerBehaviour> MergeCustomerManager::FindCustomerForDish(const Dish& dish) const {
    Ref<CustomerBehaviour> best;
    for (const auto& customer : customers) {
        if (!customer || customer->IsLeaving() || customer->PatientTimer() <= 0) continue;
        if (!customer->GetServeData(dish)) continue;
        if (!best || customer->PatientTimer() < best->PatientTimer()) best = customer;
    }
    return best;
}

Ref<CustomerBehaviour> MergeCustomerManager::GetFoodCounterById(int counterId) const {
    for (const auto& customer : customers) {
        if (customer && customer->SlotId() == counterId) return customer;
    }
    return nullptr;
}

void MergeCustomerManager::OnCustomerExit(const CustomerExitSignal& signal) {
    const auto found = std::ranges::find_if(customers, [&](const Ref<CustomerBehaviour>& customer) {
        return customer && customer->CustomerId() == signal.CustomerId;
    });
    // An exit told twice stops here, so the count below cannot drop twice for one customer.
    if (found == customers.end()) return;
    // One who leaves unserved frees a place for another.
    if (signal.PendingOrder > 0) --totalCustomerSpawned;
    // The reference is copied out because erasing makes the iterator invalid, and the object is
    // still to be destroyed.
    const auto customer = *found;
    customers.erase(found);
    Destroy(customer->Object());
}

void MergeCustomerManager::OnRefill() {
    Adapter().EventData().customerLostCount = 0;
    // No one new comes until the routine has ended. Stopping an earlier refill first keeps two
    // routines from working on the meters at once.
    isPatienceMeterStartedForAllCustomers = false;
    refill.Stop();
    refill = StartRoutine(RefillPatience());
}

Routine MergeCustomerManager::RefillPatience() {
    // Works on a copy, because the manager's list may change during the waits below.
    auto waiting = customers;
    std::erase_if(waiting, [](const Ref<CustomerBehaviour>& customer) {
        return !customer || customer->IsLeaving();
    });
    std::ranges::stable_sort(waiting, {}, &CustomerBehaviour::PatientTimer);
    for (const auto& customer : waiting) {
        // All meters are halted before the first one resumes, so nobody loses patience while
        // waiting for a turn.
        customer->PatientMeter()->PauseTimer();
        customer->PatientMeter()->FillPatientMeter();
    }
    // Filling has changed the times, so the order is worked out again: whoever has the least
    // patience now starts first.
    std::ranges::stable_sort(waiting, {}, &CustomerBehaviour::PatientTimer);
    float wait = kFirstRefillSeconds;
    // Three customers start again 0.5, 1.5 and 2.5 seconds into the routine, and it goes on at
    // 3.5.
    for (const auto& customer : waiting) {
        co_await Seconds(wait);
        wait = kNextRefillSeconds;
        // The customer may have left or been destroyed during the wait.
        if (customer && !customer->IsLeaving()) customer->PatientMeter()->StartDecreasePatient();
    }
    co_await Seconds(waiting.empty() ? kFirstRefillSeconds : kNextRefillSeconds);
    const int extra = MergeEventAdapter::CoreLiveOpsInfo().reviveBoosterInfo.customersToBeAdded;
    // Raises the level's limit, which CheckForCustomer compares with the number spawned; at the
    // old limit no further customer could come.
    Levels().AddAdditionalCustomers(extra);
    if (askProbabilitySystem) {
        const OrderPlan plan = askProbabilitySystem->AddAdditionalCustomers(extra);
        possibleDishes = plan.orderDishes;
        orderPerCustomer = plan.customerWithOrderCount;
        AddPlanToOrderSizes(orderPerCustomer);
    }
    // Opened last, so that no customer spawns while the limit and the order sizes are still
    // changing.
    isPatienceMeterStartedForAllCustomers = true;
}

}  // namespace corvane::merge
