// The ads' answer to the placements of rewarded videos in the lower floors.

#include "game/analytics/public/Analytics.h"
#include "game/core/services/ServedBy.h"
#include "game/economy/public/Grant.h"
#include "game/monetization/ads/AdsController.h"
#include "game/persistence/monetization/AdsDataHandler.h"

namespace corvane::monetization {
namespace {

class RewardedVideos final : public IRewardedVideos {
public:
    bool IsReady() override { return RewardVideoAdsController::Me().IsAdsAvailable(); }

    void Show(const std::string& placement, Action<> grant, Action<> over) override {
        const Action<> reward = [grant] {
            // The goods and the count of watches, as one.
            economy::Run({.name = "ad_reward", .Execute = [&] { grant(); }});
        };
        RewardVideoAdsController::Me().ShowAd({placement, reward, over, over});
    }

    void ReportWatched(const std::string& placement) override {
        analytics::SendFirebaseEvent("Ad_Watched", {{"AdType", placement}});
    }
};

RewardedVideos videos;
const core::ServedBy<IRewardedVideos> served(videos);

}  // namespace
}  // namespace corvane::monetization
