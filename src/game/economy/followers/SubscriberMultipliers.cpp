/*
 * Keeps the list of running multipliers and the total that SubscriberDataManager applies to served
 * customers. Adding or removing one recalculates that total and asks the UI to refresh, while time
 * alone does not: an ended multiplier counts until the next calculation. The end of the shared
 * countdown lives in `subscribersRecord`, apart from the ends in the list, and Restore rebuilds
 * the doubling and the timer from it.
 */
#include "game/economy/followers/SubscriberMultipliers.h"

#include "game/core/time/ServerTime.h"
#include "game/core/time/Timer.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/economy/followers/ads/SubscribersAdsDataHandler.h"
#include "game/economy/public/RewardHandler.h"
#include "game/economy/public/SubscriberSignals.h"
#include "game/persistence/sync/DataMappings.h"

namespace corvane::economy {

namespace {

constexpr std::int64_t kSecondsPerMinute = 60;

std::int64_t Now() { return core::ServerTime::EpochSeconds(); }

class Subscriber2xRewardMultiplier : public ISubscriberMultiplier {
    float Multiplier() const override { return 2; }
};

const RewardHandler handler(RewardType::Subscriber2x, [](const Reward& reward) {
    SubscriberMultipliers::Me().AddDoubleFollowers(reward.Quantity);
    return true;
});

}  // namespace

void SubscriberMultipliers::Restore() {
    SignalManager::Subscribe<persistence::DidCompleteServerToLocalSync>(
        this, &SubscriberMultipliers::Restore);
    // A past end needs no check here: AddMultiplier recalculates at once, and that drops the
    // entry.
    AddMultiplier(MakeShared<Subscriber2xRewardMultiplier>(),
                  subscribersRecord->multiplier2xEndTime);
    SubscribersAdsDataHandler().RestoreBoost();
    StartTimer();
}

float SubscriberMultipliers::CalculateMultipliers() {
    std::erase_if(multipliers, [](const auto& entry) { return entry.timerEndTime <= Now(); });
    float largest = 0;
    float added = 0;
    for (const auto& [multiplier, end] : multipliers) {
        if (multiplier->IsAdditive()) {
            added += multiplier->Multiplier();
        } else {
            largest = std::max(largest, multiplier->Multiplier());
        }
    }
    // Of multipliers that do not add, only the largest counts, and the additive ones go on top: 2
    // and 3 with an additive 1 make 4. With none running, the sum of 0 becomes 1.
    totalMultiplier = largest + added > 0 ? largest + added : 1;
    return totalMultiplier;
}

void SubscriberMultipliers::AddMultiplier(Shared<ISubscriberMultiplier> multiplier,
                                          std::int64_t timerEndTime) {
    // This is the class of the object itself, not of the interface, so multipliers of different
    // classes can run side by side. The pointer must not be null.
    const std::type_info& type = typeid(*multiplier.Get());
    std::erase_if(multipliers, [&](const auto& entry) { return entry.Is(type); });
    multipliers.push_back({multiplier, timerEndTime});
    Announce();
}

void SubscriberMultipliers::Remove(const std::type_info& type) {
    if (std::erase_if(multipliers, [&](const auto& entry) { return entry.Is(type); })) Announce();
}

void SubscriberMultipliers::Announce() {
    CalculateMultipliers();
    Fire<RefreshSubscriberUISignal>();
}

void SubscriberMultipliers::AddDoubleFollowers(int minutes) {
    // This goes first, since the next call reads the end that it stores.
    AddTime(minutes);
    AddMultiplier(MakeShared<Subscriber2xRewardMultiplier>(),
                  subscribersRecord->multiplier2xEndTime);
}

void SubscriberMultipliers::AddTime(int minutes) {
    // With 300 seconds left, 10 minutes more end 900 seconds from now; once the old end has
    // passed, they count from now.
    subscribersRecord->multiplier2xEndTime = Now() + SecondsLeft() + minutes * kSecondsPerMinute;
    subscribersRecord.Save();
    StartTimer();
}

std::int64_t SubscriberMultipliers::SecondsLeft() {
    return std::max<std::int64_t>(subscribersRecord->multiplier2xEndTime - Now(), 0);
}

void SubscriberMultipliers::StartTimer() {
    // Removing the old countdown first keeps it from running on beside the one for the new end.
    core::Timer::Me().Remove(timerId);
    if (SecondsLeft() == 0) return;
    timerId = core::Timer::Me().Schedule(
        {DateTime::FromUnixSeconds(subscribersRecord->multiplier2xEndTime),
         [](TimeSpan remaining, float) {
             Fire(SubscriberMultiplierTimerSignal{remaining, false});
         },
         [] {
             // This only tells the listeners; the total stays until the multipliers are next
             // calculated.
             Fire(SubscriberMultiplierTimerSignal{{}, true});
         }});
}

void AddFollowerMultiplier(Shared<ISubscriberMultiplier> multiplier, std::int64_t timerEndTime) {
    SubscriberMultipliers::Me().AddMultiplier(std::move(multiplier), timerEndTime);
}

void RemoveFollowerMultiplier(const std::type_info& type) {
    SubscriberMultipliers::Me().Remove(type);
}

void AddFollowerMultiplierTime(int minutes) { SubscriberMultipliers::Me().AddTime(minutes); }

}  // namespace corvane::economy
