/*
 * Goes through the conditions for offering a revive by advert, starting from a state where it is
 * offered. Each block breaks one condition, sees the offer vanish and restores it before the next,
 * so that every refusal has a single cause.
 */
#include "game/core/time/ServerTime.h"
#include "game/level/boosters/GameBoosterInfoManager.h"
#include "game/level/offers/AdWatchReviveBoosterData.h"
#include "game/level/offers/AdWatchReviveBoosterView.h"
#include "game/level/offers/Rescue.h"
#include "game/monetization/ads/AdsManager.h"
#include "game/persistence/monetization/AdsCacheData.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace level;

TEST(ReviveAd, IsOfferedOncePerAttemptWithinTheDailyCapToThoseWithNoBooster) {
    ServerTime::SetServerTime(*DateTime::TryParse("2027-03-05T12:00:00Z"));
    monetization::AdsManager::Me().Init();
    // Gives the adverts time to load after Init; the offer is expected only from here on.
    RunFor(2);
    const auto losses = Spawn<ReappearanceLimitPerLevelData>();
    losses->LevelFailCount = 1;
    EXPECT_TRUE(AdWatchReviveBoosterView::CanShowAd());

    losses->LevelFailCount = 2;
    EXPECT_FALSE(AdWatchReviveBoosterView::CanShowAd());
    losses->LevelFailCount = 1;

    auto& watches = monetization::adsCacheRecord->postBoosterAd;
    // Ten watches dated now fill the cap. Nothing resets the count below: moving the clock on by
    // one day is enough for it to stop applying.
    watches = {.adWatchCount = 10, .lastAdsSeenTime = ServerTime::EpochSeconds()};
    EXPECT_FALSE(AdWatchReviveBoosterView::CanShowAd());
    ServerTime::SetServerTime(ServerTime::Now().AddDays(1));
    EXPECT_TRUE(AdWatchReviveBoosterView::CanShowAd());

    // Owning even one such booster withdraws the offer.
    GameBoosterInfoManager::ReplaceBoosterData({BoosterTypes::ExtraCustomerPremium, 1, true});
    EXPECT_FALSE(AdWatchReviveBoosterView::CanShowAd());
    GameBoosterInfoManager::ReplaceBoosterData({BoosterTypes::ExtraCustomerPremium, 0, true});

    AdWatchReviveBoosterData::Get()->killSwitch = true;
    EXPECT_FALSE(AdWatchReviveBoosterView::CanShowAd());
}

}  // namespace
}  // namespace corvane::test
