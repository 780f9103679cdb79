/*
 * Sets up the regenerating stock as the player's lives: rules from the remote settings, data in a
 * saved record. The constructor fills in the rules and a first balance before it calls `Resume`,
 * which needs both. From then on the base class does the counting and calls back here for the
 * maximum, the record and saving. Data restored from the cloud replaces the record and goes
 * through `Resume` again.
 */
#include "game/persistence/economy/LifeSystem.h"

#include <algorithm>

#include "game/core/Core.h"
#include "game/core/signals/CommonSignals.h"
#include "game/persistence/Record.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/EconomySettings.h"

namespace corvane::economy {

namespace {

constexpr std::uint32_t kSecondsPerMinute = 60;

const persistence::SyncedRecord<LifeData> lifeRecord{"LifeSystem"};

RefillOption OptionOf(const persistence::OptionalFeature& feature) {
    return {feature.isActive, feature.cooldownInMinutes * kSecondsPerMinute,
            static_cast<std::uint32_t>(feature.maxCount)};
}

const persistence::GameModule module({.name = "Lives", .forceResolve = [] { LifeSystem::Me(); }});

}  // namespace

LifeSystem& LifeSystem::Me() { return Singleton<LifeSystem>::Me(); }

LifeSystem::LifeSystem() {
    const auto settings = persistence::DataController<persistence::LifeSystemFirebaseData>::Data();
    baseMax = settings->maxLives;
    // A setting of 0 counts as one minute, since the interval is used as a divisor.
    rules = {.regenerateSeconds = std::max(settings->lifeRegenerateMinutes, 1u) * kSecondsPerMinute,
             .secondsPerInfiniteUnit = kSecondsPerMinute,
             .request = OptionOf(settings->lifeRequest),
             .ads = OptionOf(settings->lifeViaAds),
             .timerTag = "lifeTimer",
             .followsClockBack = true};
    // A new player starts with the configured maximum, not the default balance of `StockData`.
    if (!lifeRecord.Exists()) {
        lifeRecord->balance = baseMax;
        lifeRecord.Save();
    }
    persistence::ServerToLocalDataMapping::Register(
        lifeRecord.Key(),
        {this, [this](persistence::LocalDataStore&, const std::string&, const std::string& json) {
             Restore(TryFromJsonText<LifeData>(json).value());
         }});
    Resume();
}

std::uint32_t LifeSystem::Max() const {
    // Each feature counts by its distance from the base: with a base of 5, features at 7 and 8
    // give 5 + 2 + 3 = 10. The sum is signed because a feature may also lie below the base.
    std::int64_t max = baseMax;
    for (const auto& [feature, lives] : lifeRecord->lifeCountList) {
        max += std::int64_t{lives} - baseMax;
    }
    return std::max<std::int64_t>(max, 1);
}

bool LifeSystem::Reduce(std::uint32_t count) {
    return !IsInfiniteActive() && RegeneratingStock::Reduce(count);
}

void LifeSystem::GiveLifeBack() {
    // While lives are unlimited, `Reduce` took nothing, so there is nothing to return. `Add`
    // refuses when the lives are full.
    if (!IsInfiniteActive()) Add(1);
}

void LifeSystem::AddLifeCount(const std::string& feature, std::uint32_t lives) {
    lifeRecord->lifeCountList[feature] = lives;
    // The balance stays the same, but the higher maximum may leave room, so the countdown must be
    // set up again and the list saved.
    SetBalance(Balance());
}

void LifeSystem::RemoveLifeCount(const std::string& feature) {
    lifeRecord->lifeCountList.erase(feature);
    // The entry is erased first because `Max` reads the list. Lives above the lowered maximum are
    // lost: 7 become 5 if the maximum falls to 5.
    SetBalance(std::min(Balance(), Max()));
}

void LifeSystem::GetLivesFromAd() {
    if (!CanGetViaAds()) return;
    Fire(ShowAdForRewardSignal{"life-video-ad", {{persistence::RewardTypes::Life, 1}}});
}

StockData& LifeSystem::Data() const { return *lifeRecord; }

void LifeSystem::SaveData(bool) { lifeRecord.Save(); }

void LifeSystem::SendRequest(const std::string& requesterId) {
    Fire(RequestLifeOnClanSignal{requesterId, rules.request.max});
}

/// A player who restores from the cloud starts with full lives.
void LifeSystem::Restore(const LifeData& fromCloud) {
    *lifeRecord = fromCloud;
    lifeRecord.SaveWithoutUpload();
    Resume();
    if (!IsInfiniteActive() && CanAdd()) AddRemain();
    // Raised even if no life was added, because the whole record has been replaced.
    CountChangedEvent();
    InfiniteChangedEvent();
}

}  // namespace corvane::economy
