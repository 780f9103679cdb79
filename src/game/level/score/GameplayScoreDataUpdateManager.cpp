/*
 * Turns what happens in the kitchen, among the customers and in combos into changes of the level's
 * score record. The handlers subscribed on enable all end in the same read, change and write-back
 * of one category's entry. Trashed items and combos pass a filter of their own first, because a
 * repeated announcement or a growing streak must not count again.
 */
#include "game/level/score/GameplayScoreDataUpdateManager.h"

#include "game/core/customers/CustomerSignals.h"
#include "game/core/kitchen/Food.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/economy/public/SubscriberSignals.h"

namespace corvane::level {

REGISTER(GameplayScoreDataUpdateManager);

namespace {

bool IsRuined(const Ref<kitchen::PreparableEntity>& entity) {
    return entity && kitchen::StatusOf(entity) == kitchen::PreparationStatus::Ruined;
}

}  // namespace

void GameplayScoreDataUpdateManager::OnEnable() {
    Subscribe<kitchen::CustomerPaymentData>([this](const kitchen::CustomerPaymentData& payment) {
        Add(payment.scoreCategory, payment.amount);
        Add(customersServed, 1);
    });
    Subscribe<kitchen::SuccessfulFoodItemServeResultData>([this] { Add(dishScoreCategory, 1); });
    Subscribe<kitchen::CustomerFailedSignal>([this] { Add(customersFailed, 1); });
    Subscribe<kitchen::PreparationRuinedSignal>(
        [this](const kitchen::PreparationRuinedSignal& signal) {
            // The entity is asked for its status now, so a signal with no entity, or with one that
            // isn't ruined, books nothing.
            if (IsRuined(signal.preparableEntity)) Add(dishBurnt, 1);
        });
    Subscribe<kitchen::TrashingSignal>(
        [this](const kitchen::TrashingSignal& signal) { OnTrashed(signal.gameObject); });
    Subscribe<customers::OnCustomerFullyServed>(
        [this](const customers::OnCustomerFullyServed& signal) {
            // An amount of 0 leaves the value alone and raises only the entry's count of fully
            // served customers.
            if (signal.status) Add(customersServed, 0, 1);
        });
    Subscribe<economy::SubscriberCountUpdated>([this](const economy::SubscriberCountUpdated& gain) {
        // The signal's count is a total, so only the difference is added: with 5 booked, a signal
        // of 8 adds 3, and the same signal again adds 0.
        Add(subscriberGained, gain.subsAddedCount - levelScoreData->ValueOf(subscriberGained));
    });
    Subscribe<ComboAchievedSignal>(
        [this](const ComboAchievedSignal& signal) { OnComboAchieved(signal.streak); });
}

// A category that the record doesn't hold is passed over. The entry is changed as a copy, which
// counts only once it is set back.
void GameplayScoreDataUpdateManager::Add(Ref<ScoreCategory> category, int amount, int fullyServed) {
    auto entry = levelScoreData->TryGetValue(category);
    if (!entry) return;
    entry->value += amount;
    entry->customerFullyServedCount += fullyServed;
    levelScoreData->SetValue(category, *entry);
}

void GameplayScoreDataUpdateManager::OnTrashed(Ref<GameObject> item) {
    // An item that fails a sub-goal is announced twice.
    if (!item || std::exchange(lastTrashed, item) == item) return;
    // A ruined item is left out here, as burnt dishes have a category of their own.
    if (!IsRuined(kitchen::PreparableOn(item))) Add(dishTrashed, 1);
}

// A streak counts once, under the highest step that it reached.
void GameplayScoreDataUpdateManager::OnComboAchieved(int step) {
    constexpr int kFirstCounted = 3;
    const std::vector counts{combo3xCount, combo4xCount, combo5xCount};
    const int index = step - kFirstCounted;
    if (index < 0 || index >= std::ssize(counts)) return;
    // Step 3 adds 1 to the first count; step 4 takes that 1 back and adds it to the second. This
    // relies on a streak's steps arriving one by one. Step 6 gives index 3, past the end, so the
    // streak stays booked under step 5.
    if (index > 0) Add(counts[index - 1], -1);
    Add(counts[index], 1);
}

}  // namespace corvane::level
