/*
 * Turns kitchen and customer signals into lessons that interrupt the level. Each handler first
 * rules out what is already taught or not fitting, and some then wait, for a delay or for a
 * customer's patience to drop. They all end in Interrupt, which stores the subject for the lesson
 * to read and raises its event, or leaves a routine waiting while the level is covered.
 */
#include "game/tutorials/lessons/InGameFTUETriggerManager.h"

#include "engine/support/Preferences.h"
#include "game/core/customers/Customers.h"
#include "game/core/kitchen/Food.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/tutorials/DueTutorials.h"
#include "game/level/public/BoosterStock.h"

namespace corvane::tutorials {

REGISTER(InGameFTUETriggerManager);

namespace {

const flow::Event kBurntFoodLesson{"StartBurntFoodTutorial"};
const flow::Event kTrashFoodLesson{"StartTrashFoodTutorial"};
const flow::Event kTrashPlateLesson{"StartTrashPlateTutorial"};
const flow::Event kChocoberryLesson{"StartChocoberryTutorial"};
const flow::Event kLoyalCustomerLesson{"StartLoyalCustomerTutorial"};

const flow::State kTrashPlateState{"TrashPlateTutorial"};

bool IsPlaying() { return flow::IsStateActive(level::kGameplayState); }

/// Where burning or trashing loses the level, it is too late to teach them.
bool AllowsWaste() {
    // The mere presence of either sub-goal bars the lesson, whether or not it has been failed yet.
    const auto goals = level::LevelGoals();
    return !goals->TryGetSubGoalResultData(level::SubGoalType::DontTrash) &&
           !goals->TryGetSubGoalResultData(level::SubGoalType::DontBurn);
}

// Also handed to Interrupt as the test of whether the lesson is still due, so it is asked again
// after each wait.
bool IsChocoberryNew() {
    using Stock = level::BoosterStock;
    constexpr auto kType = level::BoosterTypes::Chocoberry;
    return !Stock::IsFTUECompletedForBooster(kType) && Stock::IsBoosterUnlocked(kType) &&
           Stock::IsBoosterAvailable(kType);
}

}  // namespace

void InGameFTUETriggerManager::OnEnable() {
    Subscribe(&InGameFTUETriggerManager::OnRuined);
    Subscribe<kitchen::TrashingSignal>(&InGameFTUETriggerManager::OnTrashing);
    Subscribe(&InGameFTUETriggerManager::OnPlateTrashRequest);
    Subscribe(&InGameFTUETriggerManager::OnEmotionChange);
    Subscribe(&InGameFTUETriggerManager::OnCustomerArrived);
    // A retried level may warn about a restless loyal customer again.
    Subscribe<level::OnRetryLevelSignal>([this] { hasShownLoyalCustomer = false; });
}

void InGameFTUETriggerManager::Interrupt(const flow::Event& lesson, Ref<GameObject> about,
                                         std::function<bool()> isDue) {
    // With the level no longer in the queue there is nothing to interrupt, and the moment is
    // dropped.
    if (!flow::IsStateQueued(level::kGameplayState)) return;
    if (IsPlaying()) {
        // Set before the event is raised, because the lesson asks for Subject() while it prepares.
        subject = about;
        flow::Raise(*this, lesson);
        return;
    }
    // A moment that comes while a screen covers the level (its pause menu, a store opened by a
    // link as the wait after a trashing runs out) is taught once the level is on top again, if
    // it is still to be taught then; it is lost only with the level.
    StartRoutine(TeachWhenUncovered(&lesson, about, std::move(isDue)));
}

// The event is held by pointer across the wait, so callers must pass one that outlives it, as the
// constants above do.
Routine InGameFTUETriggerManager::TeachWhenUncovered(const flow::Event* lesson,
                                                     Ref<GameObject> about,
                                                     std::function<bool()> isDue) {
    // Wakes in two cases: the level is on top again, or it has left the queue. The check after it
    // tells them apart, and also drops a lesson that was taught in the meantime.
    co_await Until([] { return IsPlaying() || !flow::IsStateQueued(level::kGameplayState); });
    if (IsPlaying() && isDue()) Interrupt(*lesson, about);
}

void InGameFTUETriggerManager::OnRuined(const kitchen::PreparationRuinedSignal& signal) {
    if (IsTaught(kBurntFoodPref) || !AllowsWaste()) return;
    Interrupt(kBurntFoodLesson, kitchen::ObjectOf(signal.preparableEntity),
              [] { return !IsTaught(kBurntFoodPref); });
}

void InGameFTUETriggerManager::OnTrashing() {
    // Further trashings during the delay do not start a second timer, so three in quick succession
    // bring one lesson.
    if (IsTaught(kTrashFoodPref) || !AllowsWaste() || trashLesson.IsRunning()) return;
    trashLesson = After(delay, [this] {
        Interrupt(kTrashFoodLesson, {}, [] { return !IsTaught(kTrashFoodPref); });
    });
}

void InGameFTUETriggerManager::OnPlateTrashRequest(kitchen::PlateTrashRequest& request) {
    if (IsTaught(kTrashPlatePref)) return;
    Interrupt(kTrashPlateLesson, kitchen::ObjectOf(request.plate),
              [] { return !IsTaught(kTrashPlatePref); });
    // The plate is kept only if its lesson is open by now. If Interrupt dropped the lesson or left
    // it waiting under a cover, the request stays as it came.
    if (flow::IsStateActive(kTrashPlateState)) request.isAllowed = false;
}

void InGameFTUETriggerManager::OnEmotionChange(
    const customers::CustomerEmotionChangeSignal& signal) {
    if (signal.CurrentEmotion != customers::CustomerEmotion::Sad) return;
    if (chocoberryLesson.IsRunning() || !IsChocoberryNew()) return;
    chocoberryLesson = After(delay, [this] {
        // Asked again because the booster may have been used up or taught during the delay.
        if (IsChocoberryNew()) Interrupt(kChocoberryLesson, {}, IsChocoberryNew);
    });
}

void InGameFTUETriggerManager::OnCustomerArrived(
    const customers::OnReachOrderPositionCallback& signal) {
    // One watch runs at a time: a loyal customer who arrives while another is being watched is not
    // followed. The level that introduces loyal customers must have been taught first, and the
    // stored count of reminders must be below its limit.
    if (customers::TypeOf(signal.customerContainer) != customers::CustomerType::Loyal ||
        hasShownLoyalCustomer || loyalWatch.IsRunning() || !IsTaught(loyalCustomerLevelPref) ||
        Preferences::GetInt(kLoyalCustomerCountPref) >= kMaxLoyalCustomerCount) {
        return;
    }
    loyalWatch = StartRoutine(WatchLoyalCustomer(signal.customerContainer));
}

Routine InGameFTUETriggerManager::WatchLoyalCustomer(Ref<customers::CustomerContainer> customer) {
    using State = customers::CustomerMotionState;
    for (;;) {
        co_await NextFrame();
        const State state = customers::MotionStateOf(customer);
        // A customer who has moved on from entering or ordering ends the watch without marking the
        // lesson as shown, so a later arrival can start a new one.
        if (state != State::Entering && state != State::Ordering) co_return;
        const auto patience = customers::PatienceOf(customer);
        // No patience value yet means another frame of waiting. At the default threshold of 0.5, a
        // value of 0.49 ends the loop and 0.5 does not.
        if (IsPlaying() && patience && *patience < customerProgressThreshold) break;
    }
    hasShownLoyalCustomer = true;
    Interrupt(kLoyalCustomerLesson, customers::ObjectOf(customer));
}

}  // namespace corvane::tutorials
