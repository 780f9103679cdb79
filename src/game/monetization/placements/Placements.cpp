/*
 * Decides when each ad placement may show and keeps the counts it decides by. The limits come from
 * the DataController's settings, the history from adsCacheRecord, where each placement has its own
 * fields. The availability checks only read that record; the CountWatch methods enter a watch in
 * it, and LevelWinCounter adds won story levels. No timer clears the daily counts: they are judged
 * by the stored time of the last watch whenever they are asked for.
 */
#include "game/monetization/placements/Placements.h"

#include "game/core/level/LevelSignals.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/services/Singleton.h"
#include "game/core/time/ServerTime.h"
#include "game/monetization/ads/AdsController.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::monetization {

namespace {

constexpr std::int64_t kSecondsPerHour = 60 * 60;

const AdsData& StoreAds() { return DataController<AdsFirebaseData>::Data()->adsData; }

std::int64_t Now() { return ServerTime::EpochSeconds(); }

// The old count must be judged by the old time before that is overwritten, or yesterday's watches
// would pass for today's. After 3 watches yesterday, WatchesToday gives 0 and the count becomes 1.
template <class Count>
void CountToday(Count& count, std::int64_t& lastWatchTime) {
    count = static_cast<Count>(WatchesToday(count, lastWatchTime) + 1);
    lastWatchTime = Now();
}

/// Counts each won story level, in the win's own grant, so that a kill after the verdict loses no
/// count and counts none twice: towards the next offer to double a win's coins, and towards the
/// next interstitial on the way from the win screen to the map. The win screen and the
/// interstitial's state only read them.
class LevelWinCounter : public core::Singleton<LevelWinCounter> {
public:
    LevelWinCounter() {
        SignalManager::Subscribe<level::LevelEndGrantSignal>(
            this, [](const level::LevelEndGrantSignal& end) {
                if (!end.isStoryWin) return;
                LevelWinAdsDataHandler::OnLevelComplete();
                InterstitialAdsDataHandler::OnLevelEnd();
            });
    }
};

// The subscription is made in the constructor, and nothing else here creates the singleton; unless
// it is resolved up front, no win is counted.
const persistence::GameModule module({.name = "LevelWinAds",
                                      .forceResolve = [] { LevelWinCounter::Me(); }});

}  // namespace

StoreAdsDataHandler::StoreAdsDataHandler(economy::RewardType rewardType) {
    // A category is judged by its first reward alone. If none matches, offer stays empty and
    // IsOffered is false.
    for (const AdsCategoryData& candidate : StoreAds().AdsCategoryDatas) {
        const auto rewards = economy::RewardsOf(candidate.rewardId);
        if (rewards.empty() || rewards.front().type != rewardType) continue;
        offer = candidate;
        return;
    }
}

std::vector<StoreAdsDataHandler> StoreAdsDataHandler::Each() {
    std::vector<StoreAdsDataHandler> each;
    for (const AdsCategoryData& candidate : StoreAds().AdsCategoryDatas) {
        const auto rewards = economy::RewardsOf(candidate.rewardId);
        if (rewards.empty()) continue;
        const StoreAdsDataHandler handler(rewards.front().type);
        // The constructor finds the first category of a type, so a later one of that type gets a
        // handler with another rewardId and is dropped. With gems A, coins B and gems C, C's
        // handler holds A, and the list is A and B.
        if (handler.offer && handler.offer->rewardId == candidate.rewardId) each.push_back(handler);
    }
    return each;
}

bool StoreAdsDataHandler::KillSwitch() const {
    return StoreAds().killSwitch && IsLevelReached(StoreAds().unlockLevel);
}

bool StoreAdsDataHandler::DailyLimitExhausted() const {
    const int seen = WatchesToday(adsCacheRecord->numberOfAdsSeen, adsCacheRecord->lastAdsSeenTime);
    return seen >= StoreAds().adsFrequency;
}

TimeSpan StoreAdsDataHandler::TimeToNextAd() const {
    if (IsOnEarlierDay(adsCacheRecord->lastAdsSeenTime)) return {};
    return TimeSpan::FromSeconds(
        std::max<std::int64_t>(adsCacheRecord->endTimeToShowAdsAgain - Now(), 0));
}

// The gem offer's switch in the main store stands for every card.
bool StoreAdsDataHandler::CanShowNextAds() const {
    return IsAdsAvailable() && StoreAdsDataHandler().IsAdsAvailable() && !DailyLimitExhausted() &&
           !IsUnderCooldown();
}

bool StoreAdsDataHandler::CanShowAdsToolTip() const {
    return CanShowNextAds() && Now() >= adsCacheRecord->endTimeToShowToolTipAgain;
}

void StoreAdsDataHandler::UpdateToolTipTime() {
    adsCacheRecord->endTimeToShowToolTipAgain = Now() + StoreAds().cooldownTimeBetweenAds;
    adsCacheRecord.Save();
}

void StoreAdsDataHandler::CountWatch() const {
    AdsCacheData& data = *adsCacheRecord;
    // This goes first, because DailyLimitExhausted below must see the new count.
    CountToday(data.numberOfAdsSeen, data.lastAdsSeenTime);
    // Whole hours gone of the epoch's day. After the last video of the quota at 13:45, the end is
    // set 24 - 13 = 11 hours ahead, to 00:45, but TimeToNextAd gives zero as soon as the watch
    // lies on an earlier day.
    const std::int64_t hoursGone = Now() % kSecondsPerDay / kSecondsPerHour;
    data.endTimeToShowToolTipAgain = Now() + StoreAds().cooldownTimeBetweenAds;
    data.endTimeToShowAdsAgain = DailyLimitExhausted()
                                     ? Now() + kSecondsPerDay - hoursGone * kSecondsPerHour
                                     : data.endTimeToShowToolTipAgain;
}

const LevelWinAdsInfo& LevelWinAdsDataHandler::Info() {
    return DataController<LevelWinAdsData>::Data()->levelWinAdsData;
}

void LevelWinAdsDataHandler::OnLevelComplete() {
    LevelWinAdsCacheData& data = adsCacheRecord->levelWinAdsCacheData;
    if (IsOnEarlierDay(data.lastAdsSeenTime)) data = {};
    ++data.levelWinCount;
    adsCacheRecord.Save();
}

bool LevelWinAdsDataHandler::DailyLimitExhausted() const {
    const LevelWinAdsCacheData& data = adsCacheRecord->levelWinAdsCacheData;
    return WatchesToday(data.adWatchCount, data.lastAdsSeenTime) >= Info().dailyLimit;
}

bool LevelWinAdsDataHandler::IsEligibleToWatchAds(int coinsEarned) const {
    // With a cooldownLevelCount of 3 and a coinLimit of 200, the third counted win can bring the
    // offer for 199 coins but not for 200.
    return IsAdsAvailable() && IsLevelReached(Info().unlockLevel) &&
           adsCacheRecord->levelWinAdsCacheData.levelWinCount >= Info().cooldownLevelCount &&
           std::cmp_less(coinsEarned, Info().coinLimit);
}

void LevelWinAdsDataHandler::CountWatch() const {
    LevelWinAdsCacheData& data = adsCacheRecord->levelWinAdsCacheData;
    // The watch uses up the wins counted so far, so the next offer takes cooldownLevelCount new
    // ones.
    data.levelWinCount = 0;
    CountToday(data.adWatchCount, data.lastAdsSeenTime);
}

const UpgradeMartAdsInfo& UpgradeMartAdsDataHandler::Info() {
    return DataController<UpgradeMartAdsData>::Data()->upgradeMartAdsData;
}

std::uint32_t UpgradeMartAdsDataHandler::GetSpeedUpMinutes() {
    for (const auto& [worldId, minutesToReduce] : Info().upgradeTimeData) {
        if (worldId == level::LevelProgressManager::GetCurrentWorld()) return minutesToReduce;
    }
    return 0;
}

bool UpgradeMartAdsDataHandler::DailyLimitExhausted() const {
    const AdsWatchData& data = adsCacheRecord->upgradeMartData;
    return WatchesToday(data.adWatchCount, data.lastAdsSeenTime) >= Info().dailyLimit;
}

bool UpgradeMartAdsDataHandler::IsAdsAvailable() const {
    const AdsWatchData& data = adsCacheRecord->upgradeMartData;
    // A world without minutes has nothing to offer. The cooldown doesn't outlast the day: after a
    // watch at 23:30 with 3600 seconds to wait, it ends at midnight, not at 00:30.
    return AdsDataHandler::IsAdsAvailable() && GetSpeedUpMinutes() > 0 &&
           (Now() >= data.cooldownEndTime || IsOnEarlierDay(data.lastAdsSeenTime));
}

void UpgradeMartAdsDataHandler::CountWatch() const {
    AdsWatchData& data = adsCacheRecord->upgradeMartData;
    CountToday(data.adWatchCount, data.lastAdsSeenTime);
    data.cooldownEndTime = Now() + Info().cooldownTime;
}

const LifeAdsInfo& LifeAdsDataHandler::Info() {
    return DataController<LifeAdsData>::Data()->lifeAdsInfo;
}

bool LifeAdsDataHandler::DailyLimitExhausted() const {
    const LifeAdsCacheData& data = adsCacheRecord->lifeAdsCacheData;
    return WatchesToday(data.adWatchCount, data.lastAdWatchTime) >= Info().dailyCap;
}

bool LifeAdsDataHandler::CanShowAds() const {
    const auto gems = economy::Balance(persistence::CurrencyTypes::PremiumCurrency);
    // A balance equal to the threshold still qualifies. Whether a video is ready isn't asked here,
    // so the button can show greyed.
    return gems <= Info().gemThreshold && KillSwitch() && !DailyLimitExhausted() &&
           IsLevelReached(Info().unlockLevel);
}

void LifeAdsDataHandler::CountWatch() const {
    LifeAdsCacheData& data = adsCacheRecord->lifeAdsCacheData;
    CountToday(data.adWatchCount, data.lastAdWatchTime);
}

bool InterstitialAdsDataHandler::IsAdsAvailable() {
    const auto& info = DataController<InterstitialAdsData>::Data()->interstitialAdsData;
    const std::uint32_t levelsSince = adsCacheRecord->interstitialAdsCacheData.levelAttemptCount;
    // Any count is at least 0, so without its own test a frequency of 0 would call for an ad after
    // each win. At 3, an ad is due from the third win and stays due until one has been shown.
    return info.killSwitch && InterstitialAdsController::Me().IsAdsAvailable() &&
           AdsDataHandler::IsLevelReached(info.unlockLevel) &&
           (info.showAdsForPayer || !IsPremiumUser()) && info.adFrequencyInLevels > 0 &&
           levelsSince >= info.adFrequencyInLevels;
}

void InterstitialAdsDataHandler::OnLevelEnd() {
    // Counted even while ads are switched off or locked, so one may be due as soon as they are
    // allowed. Despite the field's name, LevelWinCounter passes on only won story levels.
    ++adsCacheRecord->interstitialAdsCacheData.levelAttemptCount;
    adsCacheRecord.Save();
}

void InterstitialAdsDataHandler::OnAdWatchComplete() {
    adsCacheRecord->interstitialAdsCacheData.levelAttemptCount = 0;
    adsCacheRecord.Save();
}

}  // namespace corvane::monetization
