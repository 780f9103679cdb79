/*
 * Trades a watched video for lives and then closes the popup it sits in. UpdateUI keeps two
 * questions apart: whether the offer applies, which shows or hides the button, and whether a video
 * is ready, which only greys it. A greyed button still takes taps, so OnClickWatchAd asks again
 * and may answer with a tooltip.
 */
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/level/Levels.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/monetization/placements/AdsUIController.h"
#include "game/monetization/placements/Placements.h"
#include "game/persistence/economy/LifeSystem.h"

namespace corvane::monetization {
namespace {

using economy::LifeSystem;

void AddLives(const std::string& source) {
    LifeSystem& lives = LifeSystem::Me();
    // The inner min keeps the unsigned subtraction from wrapping when the balance is above the
    // maximum. With 4 of 5 lives and a reward of 2, room is 1 and one life is added; with 6 of 5
    // it is 0.
    const std::uint32_t room = lives.Max() - std::min(lives.Balance(), lives.Max());
    lives.Add(std::min(LifeAdsDataHandler::Info().numberOfLivesToReward, room));
    analytics::SendCloudEvent("ad_waswatched", {"rewarded_video", "lives_refill", source});
}

/// The lives popup's offer of a life for a video.
class LifeAdsUIController : public AdsUIController {
    COMPONENT(LifeAdsUIController, AdsUIController)

    void OnEnable() override {
        // Either signal runs the same full check, so the button needn't wait for the next refresh.
        Subscribe<CheckAndShowWatchAdsButton>(&LifeAdsUIController::UpdateUI);
        Subscribe<HideLifeAdsButton>(&LifeAdsUIController::UpdateUI);
        watchAdButton->SetText(
            core::Localize("AdsGetLives", LifeAdsDataHandler::Info().numberOfLivesToReward));
        AdsUIController::OnEnable();
    }

    void UpdateUI() override {
        const LifeSystem& lives = LifeSystem::Me();
        watchAdButton->SetActive(lives.CanAdd() && !lives.IsInfiniteActive() && ads.CanShowAds());
        ShowAvailable(ads.IsVideoReady());
    }

    void OnClickWatchAd() override {
        // The popup covers the map's state, so where it was opened is told by the scene.
        const std::string source =
            Scenes::ActiveName() == level::kGameplayScene ? "lvl_lost_screen" : "home_screen";
        Fire(analytics::ButtonClickValues{{"lives_refill", source}, {}});
        if (!ads.IsVideoReady()) return ShowTooltip(core::Localize("AdsNoneAvailable"));
        ads.Watch([source] { AddLives(source); }, {this, [this] { flow::Close(*this); }});
    }

    LifeAdsDataHandler ads;
};

REGISTER(LifeAdsUIController);

}  // namespace
}  // namespace corvane::monetization
