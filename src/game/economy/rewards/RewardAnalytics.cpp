#include "game/economy/rewards/RewardAnalytics.h"

#include <algorithm>

#include "game/analytics/AnalyticsSignals.h"
#include "game/core/Core.h"
#include "game/economy/rewards/CurrentReward.h"
#include "game/economy/rewards/RewardController.h"
#include "game/monetization/AdSignals.h"
#include "game/persistence/records/GameData.h"

namespace corvane::economy {

namespace {

using analytics::CustomCurrencyAnalyticsValues;

void ReportBooster(persistence::BoosterTypes booster, CustomCurrencyAnalyticsValues values) {
    values.attrib.insert(values.attrib.begin(), CreateBoosterNameAttribute(booster));
    Fire(analytics::CustomGetConsumableAnalyticsValues{values});
}

void ReportStoreAd(CustomCurrencyAnalyticsValues values) {
    const bool isCoins = values.rewardType == RewardType::GrindCurrency;
    values.attrib = {isCoins ? "ad_watch_store" : kStoreAdRewardMode, isCoins ? "full_store" : ""};
    Fire(monetization::AdsAnalyticsSignal{
        values.attrib.front(), 0, {"rewarded_video", isCoins ? "coin_store" : "gems_store"}});
    Fire(values);
}

}  // namespace

void ReportGrant(const std::string& rewardId, const std::string& mode) {
    const Reward reward = RewardController::Me().FindReward(rewardId).value_or(Reward{});
    const persistence::GameData& data = *persistence::gameDataRecord;
    const double quantity = reward.Quantity;
    const double world = data.progress.GetAnalyticCurrentWorld();
    const double restaurant = data.progress.GetAnalyticCurrentRestaurant();
    const double level = data.levelProgressData.GetLevel(data.progress.currentWorld,
                                                         data.progress.currentRestaurant);
    const CustomCurrencyAnalyticsValues byMode{
        reward.type, {mode}, {quantity, world, restaurant, level}};
    const CustomCurrencyAnalyticsValues narration{
        reward.type,
        {"narration_reward"},
        {quantity, std::max(level - 1, 1.0), world, restaurant, level}};

    const auto booster = reward.Booster();
    if (mode == kStreakRewardMode) {
        if (booster) return ReportBooster(*booster, {reward.type, {mode}, {quantity}});
        Fire(byMode);
        return;
    }
    if (mode == kStoreAdRewardMode) {
        ReportStoreAd(byMode);
    } else {
        Fire(narration);
    }
    if (booster) ReportBooster(*booster, narration);
}

}  // namespace corvane::economy
