/*
 * Runs the rules of one merge level, from its start to a win, a loss or a revive offer, and the
 * clock it is played on. Signals about served and failed customers move the counters; once served
 * plus failed reaches the level's total, or failures alone reach its limit, the play is decided.
 * The state passes from Playing through Deciding to Won, or to ReviveOffered or Lost, and together
 * with isLevelCompleteDone keeps an ending from running twice. The remaining methods answer the
 * board, mostly by forwarding to the level manager or the customer manager.
 */
#include "game/events/merge/level/GamePlay.h"

#include "game/core/time/CoroutineScheduler.h"
#include "game/economy/public/Grant.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/level/Customers.h"
#include "game/events/merge/level/LevelManager.h"
#include "game/events/merge/level/LevelPlay.h"

namespace corvane::merge {

REGISTER(GamePlayTimerManager);
REGISTER(KitchenManager);

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }
LevelManager& Levels() { return LevelManager::Me(); }

/// The tokens fly to the HUD for this long before the customer is counted.
constexpr float kTokenFlySeconds = 1;
/// The last customer's exit plays out before the win.
constexpr float kWinDelaySeconds = 0.2f;

}  // namespace

// The clock.

void GamePlayTimerManager::Awake() {
    current = this;
    Subscribe<LevelStartSignal>(&GamePlayTimerManager::StartTimer);
    Subscribe<LevelEndSignal>(&GamePlayTimerManager::StopTimer);
}

void GamePlayTimerManager::OnDestroy() {
    // Another instance may have taken `current` in its own Awake by now, so only this one's entry
    // is cleared.
    if (current == this) current = nullptr;
}

void GamePlayTimerManager::Update() {
    // A stopped clock gives a step of 0, so whatever advances by TimeDiff stands still without
    // asking whether the clock runs.
    TimeDiff = isRunning ? Clock::DeltaTime() : 0;
    TimeSpent += TimeDiff;
}

void GamePlayTimerManager::StartTimer() {
    if (isRunning) return;
    isRunning = true;
    Fire<GamePlayTimerStartedSignal>();
    Fire<CustomerSpawnTimeStartedSignal>();
}

// Sends its signals even when the clock already stands. OnLevelEnd stops the timer and then fires
// LevelEndSignal, which leads here again, so listeners must bear a repeat. TimeDiff is zeroed at
// once so that later readers in this frame do not use the old step.
void GamePlayTimerManager::StopTimer() {
    isRunning = false;
    TimeDiff = 0;
    Fire<GamePlayTimerStoppedSignal>();
    Fire<CustomerSpawnTimeStoppedSignal>();
}

void GamePlayTimerManager::StopCurrent() {
    if (current) current->StopTimer();
}

void GamePlayTimerManager::RestartCurrent() {
    const IMergeLevel* level = MergeLevel();
    if (current && level && level->State() == LevelState::Playing) current->StartTimer();
}

// The rules.

void KitchenManager::Awake() {
    LevelPlay::Set(this);
    SignalManager::Subscribe<LevelStartSignal>(this, &KitchenManager::StartNextLevel);
    SignalManager::Subscribe(this, &KitchenManager::OnFullyServed);
    SignalManager::Subscribe<CustomerFailedSignal>(this, &KitchenManager::OnCustomerFailed);
    // A departure changes no counter; it only checks again whether the totals are reached.
    SignalManager::Subscribe<CustomerExitSignal>(this, &KitchenManager::CheckForLevelCompletion);
    SignalManager::Subscribe<ContinueLevelGamePlaySignal>(this, &KitchenManager::OnContinue);
}

void KitchenManager::OnDestroy() {
    // Nothing of this play may count, pay or win once it is gone.
    for (RoutineHandle& count : tokenCounts) count.Stop();
    winDelay.Stop();
    // A play torn down before its win is paid, even during the short win delay, gives up its saved
    // win. In the Won state the record is left alone.
    if (state != LevelState::Won) ForgetWinDue();
    LevelPlay::Clear(this);
}

void KitchenManager::StartNextLevel() {
    isLevelCompleteDone = false;
    customerFullyServedCount = 0;
    customerServeFailedCount = 0;
    customersServed = 0;
    tokenEarned = 0;
    tokenForUi = 0;
    Levels().ResetAdditionalCustomers();
    Levels().GetCurrentLevelData();
    maxCustomerToServe = Levels().GetMaxCustomerForLevel();
    MergeEvent* current = Adapter().CurrentEvent();
    // Kept for the whole play, because nextLevel may move on. MarkWinDue and ForgetWinDue compare
    // against it so that they touch only the record of this level.
    levelNo = current ? current->nextLevel : 0;
    if (current) ++current->levelAttemptCount;
    auto& progression = Adapter().EventData();
    progression.customerLostCount = 0;
    auto& score = Adapter().LevelScoreInfo();
    score.levelNo = levelNo;
    score.tokenEarned = 0;
    score.customerServed = 0;
    score.totalCustomer = maxCustomerToServe;
    score.previousToken = current ? current->token : 0;
    state = LevelState::Playing;
    if (progression.isFtueRunning && current) {
        TrackEvent("merge_ftue", {}, {std::to_string(current->id), "4_level_start"});
    }
    if (txtTokenCollected) txtTokenCollected->SetText("0");
    UpdateHud();
}

void KitchenManager::SetHudTexts(Ref<Text> customerText, Ref<Text> tokenText) {
    txtCustomerServeCount = customerText;
    txtTokenCollected = tokenText;
    UpdateHud();
}

void KitchenManager::UpdateHud() {
    if (txtCustomerServeCount) {
        txtCustomerServeCount->SetText(
            Format("{0}/{1}", customerFullyServedCount, std::max(maxCustomerToServe, 0)));
    }
    if (txtTokenCollected) txtTokenCollected->SetText(std::to_string(tokenForUi));
}

void KitchenManager::OnFullyServed(const CustomerFullyServedSignal& signal) {
    // Two counts run here. customersServed rises at once, customerFullyServedCount only when the
    // tokens land. With 5 customers to serve, the fifth signal makes customersServed 5 and saves
    // the win, while the HUD still shows 4/5 for another second. The tokens are added first so
    // that the saved win includes them.
    tokenEarned += signal.Token;
    if (++customersServed >= maxCustomerToServe && customerServeFailedCount == 0) MarkWinDue();
    if (!signal.IsTokenFlyBy) return TokenWalletUpdated(signal.Token);
    // Handles of finished flights are dropped here, so the list holds little more than the flights
    // OnDestroy has to stop.
    std::erase_if(tokenCounts, [](const RoutineHandle& count) { return !count.IsRunning(); });
    const int token = signal.Token;
    tokenCounts.push_back(core::CoroutineScheduler::Schedule(
        {this, [this, token] { TokenWalletUpdated(token); }}, kTokenFlySeconds));
}

void KitchenManager::TokenWalletUpdated(int token) {
    ++customerFullyServedCount;
    if (customerFullyServedCount + customerServeFailedCount >= maxCustomerToServe) {
        Fire<AllCustomerExistedSignal>();
    }
    Adapter().LevelScoreInfo().customerServed = customerFullyServedCount;
    tokenForUi += token;
    UpdateHud();
    CheckForLevelCompletion();
}

// A failure first withdraws any saved win, since a win needs zero failures. The level's threshold
// only decides whether the play ends early: with a threshold of 3, the first two failures let it
// go on, and the third ends it at once. Without level data one failure is enough.
void KitchenManager::OnCustomerFailed() {
    ++customerServeFailedCount;
    Adapter().EventData().customerLostCount = customerServeFailedCount;
    ForgetWinDue();
    Levels().GetCurrentLevelData();
    const Level* level = Levels().CurrentLevel();
    const int threshold = level ? level->fullyUnservedCustomerToLoose : 1;
    if (customerServeFailedCount < threshold) return CheckForLevelCompletion();
    // An ending already under way is not repeated, except in Deciding: there the win is only
    // pending, so this failure may still cancel it and end the play otherwise.
    if (isLevelCompleteDone && state != LevelState::Deciding) return;
    isLevelCompleteDone = true;
    winDelay.Stop();
    if (MergeEventAdapter::CoreLiveOpsInfo().IsReviveBoosterActive()) {
        SendDontDestroyGamePlaySignal();
    } else {
        SendLevelFailSignal();
    }
}

// Waits until every customer is accounted for, served or failed. With 5 customers, 4 served and 1
// failed reach the total, and the single failure turns the end into a revive offer or a loss. The
// flag is set before branching, so a later exit signal cannot decide again.
void KitchenManager::CheckForLevelCompletion() {
    if (isLevelCompleteDone) return;
    if (customerFullyServedCount + customerServeFailedCount < maxCustomerToServe) return;
    isLevelCompleteDone = true;
    if (customerServeFailedCount > 0) {
        if (MergeEventAdapter::CoreLiveOpsInfo().IsReviveBoosterActive()) {
            return SendDontDestroyGamePlaySignal();
        }
        return SendLevelFailSignal();
    }
    Adapter().EventData().levelLostCount = 0;
    state = LevelState::Deciding;
    winDelay = core::CoroutineScheduler::Schedule({this, &KitchenManager::SendLevelCompleteSignal},
                                                  kWinDelaySeconds);
}

// Computes without storing, so MarkWinDue can save the multiplied sum while the play still counts
// plain tokens: 30 earned with a multiplier of 2 gives 60, and tokenEarned stays 30.
long long KitchenManager::TokensWithMultiplier() const {
    const auto& deal = MergeEventAdapter::ExtensionDeal();
    const MergeEvent* current = Adapter().CurrentEvent();
    if (deal.isActive && current && current->eventExtendedOn > 0 && deal.tokenMultiplier >= 1) {
        return tokenEarned * deal.tokenMultiplier;
    }
    return tokenEarned;
}

// Overwrites tokenEarned, so it must run once per play; a second run would turn 30 into 60 and
// then 120. Both callers return early in Won or Lost to prevent that.
void KitchenManager::ApplyTokenMultiplier() { tokenEarned = TokensWithMultiplier(); }

// Every customer the level needs is served: its win is saved now, for the next launch to pay if
// a kill comes while the last tokens fly.
void KitchenManager::MarkWinDue() {
    MergeEvent* current = Adapter().CurrentEvent();
    if (!current || levelNo != current->nextLevel) return;
    current->wonLevel = levelNo;
    current->wonLevelTokens = TokensWithMultiplier();
    Adapter().SaveProgression(false);
}

/// The play ends other than won: its saved win goes.
void KitchenManager::ForgetWinDue() {
    MergeEvent* current = Adapter().CurrentEvent();
    // A wonLevel of 0 means that no win is saved, and then the progression is not written again.
    if (!current || current->wonLevel == 0 || current->wonLevel != levelNo) return;
    current->wonLevel = 0;
    current->wonLevelTokens = 0;
    Adapter().SaveProgression(false);
}

void KitchenManager::OnLevelEnd() {
    isLevelCompleteDone = true;
    if (timer) timer->StopTimer();
    // The score is filled in before the signal, so listeners to the level's end can read the final
    // tokens.
    Adapter().LevelScoreInfo().tokenEarned = tokenEarned;
    Fire<LevelEndSignal>();
    Fire<AllCustomerExistedSignal>();
}

void KitchenManager::SendLevelCompleteSignal() {
    if (state == LevelState::Won || state == LevelState::Lost) return;
    // A customer who failed while the last one was leaving takes the win away.
    if (customerServeFailedCount > 0) {
        // A failure below the threshold does not stop the win delay, so it is caught here. The
        // flag has to be cleared first, or CheckForLevelCompletion would return at once and the
        // play would never end.
        isLevelCompleteDone = false;
        return CheckForLevelCompletion();
    }
    ApplyTokenMultiplier();
    state = LevelState::Won;
    OnLevelEnd();
    MergeEvent* current = Adapter().CurrentEvent();
    // Read before CollectToken adds to the balance, so the score keeps the amount from before the
    // win.
    const long long before = current ? current->token : 0;
    Adapter().LevelScoreInfo().previousToken = before;
    const LevelFinishSignal won{levelNo, tokenEarned, customerFullyServedCount};
    if (!current) {
        Fire(won);
        return;
    }
    // The tokens and the next level are saved as one, and what the win tells leaves with them.
    economy::Run({.name = "merge_level", .Execute = [&] {
                      Fire(won);
                      if (MergeEvent* event = Adapter().CurrentEvent()) {
                          event->CollectToken(tokenEarned);
                          Levels().CompleteLevel();
                      }
                  }});
}

// Also accepts ReviveOffered, so an offer can still end as a loss. The multiplied tokens are
// reported in the score and the signal, but this method does not add them to the event's balance.
void KitchenManager::SendLevelFailSignal() {
    if (state == LevelState::Won || state == LevelState::Lost) return;
    ApplyTokenMultiplier();
    state = LevelState::Lost;
    ForgetWinDue();
    OnLevelEnd();
    Fire(LevelFailSignal{levelNo, tokenEarned, customerFullyServedCount, maxCustomerToServe});
}

// The play is held open, not ended: no LevelEndSignal goes out and the multiplier is not applied,
// since more tokens may follow. isLevelCompleteDone stays set until OnContinue clears it.
void KitchenManager::SendDontDestroyGamePlaySignal() {
    state = LevelState::ReviveOffered;
    ForgetWinDue();
    Fire(DontDestroyGamePlaySignal{tokenEarned, customerServeFailedCount});
}

// Failures are forgiven while served customers still count. After 4 served and 1 failed of 5,
// adding 2 raises the total to 7, so 3 more must be served.
void KitchenManager::OnContinue() {
    customerServeFailedCount = 0;
    maxCustomerToServe += MergeEventAdapter::CoreLiveOpsInfo().reviveBoosterInfo.customersToBeAdded;
    Adapter().LevelScoreInfo().totalCustomer = maxCustomerToServe;
    isLevelCompleteDone = false;
    state = LevelState::Playing;
    UpdateHud();
}

// What the board asks.

float KitchenManager::TimeDiff() const { return timer ? timer->TimeDiff : 0; }
bool KitchenManager::IsClockRunning() const { return timer && timer->IsRunning(); }
void KitchenManager::StopTimer() {
    if (timer) timer->StopTimer();
}
void KitchenManager::StartTimer() {
    // Outside Playing a resume is ignored, so the clock cannot restart over a decided play or an
    // open revive offer.
    if (timer && state == LevelState::Playing) timer->StartTimer();
}
int KitchenManager::CurrentLevel() const {
    const MergeEvent* current = Adapter().CurrentEvent();
    return current ? current->nextLevel : 0;
}
GridSize KitchenManager::GetGridSize() const { return Levels().GetGridSize(); }
DishGenerationSettings KitchenManager::GetDishGenerationInfo() const {
    return Levels().GetDishGenerationInfo();
}
DishDisappearSetting KitchenManager::GetDishDisappearSettings() const {
    return Levels().GetDishDisappearSettings();
}
DishGenerationProbability KitchenManager::GetDishGenerationProbability() const {
    return Levels().GetDishGenerationProbability();
}
std::vector<DishProbability> KitchenManager::GetOrderDishAskProbability() const {
    return Levels().GetOrderDishAskProbability();
}
const LevelFtueInfo* KitchenManager::GetLevelFtue() const { return Levels().LevelFtue(); }
const LevelFtueStep* KitchenManager::GetFtueStep() const { return Levels().GetFtueStep(); }
void KitchenManager::IncreaseFtueStepForLevel() { Levels().IncreaseFtueStepForLevel(); }
bool KitchenManager::IsFtueRunning() const { return Adapter().EventData().isFtueRunning; }
void KitchenManager::SetFtueRunning(bool running) {
    if (customerManager) {
        customerManager->SetFtueRunning(running);
    } else {
        Adapter().EventData().isFtueRunning = running;
    }
}

std::vector<Dish> KitchenManager::GetOrderedDishes() const {
    return customerManager ? customerManager->GetOrderedDishes() : std::vector<Dish>{};
}

std::optional<ServeTarget> KitchenManager::FindCustomerForDish(const Dish& dish) const {
    if (!customerManager) return std::nullopt;
    const auto customer = customerManager->FindCustomerForDish(dish);
    if (!customer) return std::nullopt;
    const auto position = customer->GetServeData(dish);
    // A customer who wants the dish but has no picture of it in the bubble is still a target, with
    // a default position.
    return ServeTarget{customer->SlotId(), position.value_or(Vec2{})};
}

bool KitchenManager::ServeDish(int counter, const Dish& dish) {
    // Dishes are taken only in Playing, so nothing is served during the win delay or a revive
    // offer. The customer itself may still refuse the dish.
    if (!customerManager || state != LevelState::Playing) return false;
    const auto customer = customerManager->GetFoodCounterById(counter);
    return customer && customer->ServeDish(dish);
}

int KitchenManager::CustomerAt(int counter) const {
    if (!customerManager) return -1;
    const auto customer = customerManager->GetFoodCounterById(counter);
    return customer ? customer->CustomerId() : -1;
}

}  // namespace corvane::merge
