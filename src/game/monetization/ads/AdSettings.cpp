/*
 * Registers the ad settings as assets, and checks that the store's videos name rewards that exist.
 */
#include "game/monetization/ads/AdSettings.h"

#include "game/persistence/economy/RewardCatalogue.h"

namespace corvane::monetization {

REGISTER(MemoryThresholdConfig);
REGISTER(OfferwallAdsData);
REGISTER(AdsProviderDataConfig);
REGISTER(AdsFirebaseData);
REGISTER(LevelWinAdsData);
REGISTER(UpgradeMartAdsData);
REGISTER(LifeAdsData);
REGISTER(InterstitialAdsData);

void AdsFirebaseData::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    for (const AdsCategoryData& offer : adsData.AdsCategoryDatas) {
        // Each offer is checked on its own, so the report names every unknown reward, and an empty
        // list passes.
        report.Require(economy::IsKnownReward(offer.rewardId),
                       Format("there is no reward '{0}'", offer.rewardId));
    }
}

}  // namespace corvane::monetization
