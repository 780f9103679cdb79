/*
 * Offers a lost level another go in return for a rewarded video. CanShowAd decides whether the
 * offer stands, and a click either explains why no video is ready or hands over to PlayOnForVideo,
 * with callbacks that grant the booster, settle without one, or announce success. ReviveAds
 * supplies the placement and keeps the daily count in the saved ads record.
 */
#include "game/level/offers/AdWatchReviveBoosterView.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/time/ServerTime.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/level/boosters/GameBoosterInfoManager.h"
#include "game/level/offers/AdWatchReviveBoosterData.h"
#include "game/level/offers/Rescue.h"
#include "game/level/public/PlayOnForVideo.h"
#include "game/persistence/monetization/AdsCacheData.h"
#include "game/persistence/monetization/AdsDataHandler.h"

namespace corvane::level {

REGISTER(AdWatchReviveBoosterView);

namespace {

using monetization::adsCacheRecord;
using Settings = AdWatchReviveBoosterData;

constexpr float kTooltipSeconds = 2;

/// The placement and its daily count.
class ReviveAds : public monetization::RewardedAdsDataHandler<ReviveAds> {
public:
    bool KillSwitch() const override { return !Settings::Get()->killSwitch; }
    std::string AdPlacement() const override { return Settings::Get()->adPlacement; }
    bool DailyLimitExhausted() const override {
        // The count is unsigned and the limit is signed, so a plain comparison would turn a
        // negative limit into a huge one.
        return std::cmp_greater_equal(WatchedToday(), Settings::Get()->dailyLimit);
    }

private:
    static std::uint32_t WatchedToday() {
        const auto& watches = adsCacheRecord->postBoosterAd;
        return monetization::WatchesToday(watches.adWatchCount, watches.lastAdsSeenTime);
    }

    void CountWatch() const override {
        // The count must be worked out before the time is overwritten, because WatchedToday judges
        // the old count by the old time.
        adsCacheRecord->postBoosterAd.adWatchCount = WatchedToday() + 1;
        adsCacheRecord->postBoosterAd.lastAdsSeenTime = ServerTime::EpochSeconds();
    }
};

void Grant(BoosterTypes type) {
    const std::string name = GetConsumingBoosterName(type);
    Fire(analytics::CustomAWSAnalytics{"ad_waswatched", {"ad_watch", name}, {}});
    Fire(analytics::CustomAWSAnalytics{"ad_rewarded", {"rewarded_video", name}, {}});
    // What gets enabled is the ad variant of the booster, while the analytics events above carry
    // the name of the paid one.
    Fire(EnableBoosterSignal{{AdVariantOf(type)}});
}

}  // namespace

bool AdWatchReviveBoosterView::CanShowAd() {
    const auto losses = ReappearanceLimitPerLevelData::Instance();
    // The limit itself still gets the offer: with a limit of 2, fail counts 1 and 2 pass and 3
    // does not. Without the fail counter's instance there is no offer.
    return losses && losses->LevelFailCount <= Settings::Get()->reappearanceLimitPerLevel &&
           !GameBoosterInfoManager::IsBoosterAvailable(GetRequiredBooster()) &&
           ReviveAds().IsAdsAvailable();
}

void AdWatchReviveBoosterView::OnClicked() {
    if (!ReviveAds::IsVideoReady()) {
        // No video can mean no connection or merely no ad to show, and the player is told which.
        const bool isOnline = NetworkUtility::IsInternetConnection();
        tooltipSetup = {.Text = isOnline ? "@OfferNoAds" : "@OfferNoInternet",
                        .Duration = kTooltipSeconds,
                        .StayOnPointerExit = true};
        return ui::TooltipHandler::Show(this, true);
    }
    tooltipSetup = {};
    // The conditions may have changed since the button was shown, so they are checked again before
    // a video starts.
    if (!CanShowAd()) return;
    // The type is fixed here and copied into the callbacks, so the reward matches the loss that
    // the video was started for.
    const BoosterTypes type = GetRequiredBooster();
    PlayOnForVideo(
        ReviveAds(), [type] { Grant(type); }, [type] { SettlePlayOn(type, 0); },
        [](bool wasEarned) {
            if (wasEarned) Fire<OnBoosterAdWatchSuccessSignal>();
        });
}

}  // namespace corvane::level
