/*
 * Turns a credited reward into analytics signals. A claim whose source is registered as a
 * RewardSource is told by that source alone; otherwise the mode picks the streak, store ad or
 * narration form. The helpers fire only for what the reward holds, so one call may send a currency
 * signal, a booster signal, both or neither.
 */
#include "game/economy/rewards/RewardAnalytics.h"

#include <algorithm>

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/Core.h"
#include "game/core/monetization/AdSignals.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/RewardSource.h"
#include "game/economy/rewards/RewardController.h"
#include "game/persistence/records/GameData.h"

namespace corvane::economy {

namespace {

using analytics::Numbers;
using analytics::Texts;

constexpr char kNarrationSource[] = "narration_reward";

void ReportCurrency(const Reward& reward, const Texts& texts, const Numbers& numbers) {
    if (const auto currency = CurrencyTypeOf(reward.type)) {
        Fire(analytics::CustomCurrencyAnalyticsValues{*currency, texts, numbers});
    }
}

void ReportBooster(const Reward& reward, const std::string& source, const Numbers& numbers) {
    if (const auto booster = reward.Booster()) {
        Fire(analytics::CustomGetConsumableAnalyticsValues{
            {CreateBoosterNameAttribute(*booster), source}, numbers});
    }
}

void ReportStoreAd(const Reward& reward, const Numbers& numbers) {
    // Every type but GrindCurrency is told as the gems store, boosters included.
    const bool isCoins = reward.type == RewardType::GrindCurrency;
    const std::string source = isCoins ? "ad_watch_store" : kStoreAdRewardMode;
    Fire(monetization::AdsAnalyticsSignal{
        source, 0, {"rewarded_video", isCoins ? "coin_store" : "gems_store"}});
    ReportCurrency(reward, {source, isCoins ? "full_store" : ""}, numbers);
}

}  // namespace

void ReportGrant(const std::string& rewardId, const std::string& source, const std::string& mode) {
    if (const RewardSource* own = RewardSource::Find(source)) {
        // A source without a tell function sends nothing; it does not fall back to the mode.
        if (own->details.tell) own->details.tell(rewardId);
        return;
    }
    // An id that names no single reward gives a default Reward, so the code below needs no check
    // for null.
    const Reward reward = RewardController::Me().FindReward(rewardId).value_or(Reward{});
    const persistence::GameData& data = *persistence::gameDataRecord;
    // The place is read now, not when the claim was made, so a claim told late carries the
    // player's place at that later time.
    const auto world = data.progress.GetAnalyticCurrentWorld();
    const auto restaurant = data.progress.GetAnalyticCurrentRestaurant();
    const auto level = data.levelProgressData.GetLevel(data.progress.currentWorld,
                                                       data.progress.currentRestaurant);
    const Numbers place{reward.Quantity, world, restaurant, level};
    if (mode == kStreakRewardMode) {
        ReportCurrency(reward, {mode}, place);
        return ReportBooster(reward, mode, {reward.Quantity});
    }
    // The second number is the level before the current one, but at least 1: level 5 gives 4,
    // while 0, 1 and 2 give 1. Raising to 2 before subtracting also keeps the unsigned level 0
    // from wrapping round.
    const Numbers narration{reward.Quantity, std::max(level, 2u) - 1, world, restaurant, level};
    if (mode == kStoreAdRewardMode) {
        ReportStoreAd(reward, place);
    } else {
        ReportCurrency(reward, {kNarrationSource}, narration);
    }
    // Reached by store ads too, so a booster from one is told under the narration source.
    ReportBooster(reward, kNarrationSource, narration);
}

}  // namespace corvane::economy
