/*
 * Shortens the delivery of the item selected in the upgrade shop in return for a watched video.
 * The selection belongs to the shop and is asked for afresh on each refresh and tap, so the button
 * follows it. The tap starts the ad with two callbacks: CutDelivery takes off the minutes, and
 * OnAdOver refreshes the button and plays the effects.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/upgrades/Upgrades.h"
#include "game/monetization/placements/AdsUIController.h"
#include "game/monetization/placements/Placements.h"
#include "game/upgrades/public/IUpgradeMart.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::monetization {
namespace {

using Ads = UpgradeMartAdsDataHandler;

void CutDelivery(const std::string& itemId) {
    // The minutes are those of the current world, passed on in seconds, so 30 become 1800.
    upgrades::ReduceDeliveryTime(itemId,
                                 TimeSpan::FromMinutes(Ads::GetSpeedUpMinutes()).TotalSeconds());
    for (const char* event : {"ad_waswatched", "ad_watch "}) {
        Fire(AdsAnalyticsSignal{event, 0, {"rewarded_video", "speed_up_upgrade"}});
    }
}

/// The upgrade shop's offer to shorten the selected item's delivery.
class UpgradeMartAdsUIController : public AdsUIController {
    COMPONENT(UpgradeMartAdsUIController, AdsUIController, txtMinutesReduced, timerReduceVFX)

    Shared<upgrades::UpgradeItem> CurrentItem() const {
        const auto shop = GetComponentInParent<upgrades::IUpgradeMart>();
        return shop ? shop->CurrentItem() : nullptr;
    }

    void UpdateUI() override {
        const auto item = CurrentItem();
        watchAdButton->SetActive(item && item->IsTimerRunning && ads.IsAdsAvailable() &&
                                 !upgrades::IUpgradeMart::upgradeFTUEOngoing);
        watchAdButton->SetText(core::Localize("AdsCutMinutes", Ads::GetSpeedUpMinutes()));
        ShowAvailable(true);
    }

    void OnClickWatchAd() override {
        Fire<upgrades::UpgradeMartWatchAdClicked>();
        // The id is copied at the tap, so the item chosen then gets the cut even if another is
        // selected before the ad ends.
        ads.Watch([id = CurrentItem()->id] { CutDelivery(id); },
                  {this, &UpgradeMartAdsUIController::OnAdOver});
    }

    void OnAdOver(bool wasRewarded) {
        UpdateUI();
        // The cut itself is made in the other callback; leaving here skips only the flying text
        // and the particles.
        if (!wasRewarded || !IsActiveAndEnabled()) return;
        txtMinutesReduced->SetText(watchAdButton->GetText());
        txtMinutesReduced->GetComponent<Animator>()->Play("FlyUp");
        timerReduceVFX->Play();
    }

    Ref<Text> txtMinutesReduced;
    Ref<ParticleSystem> timerReduceVFX;
    Ads ads;
};

REGISTER(UpgradeMartAdsUIController);

}  // namespace
}  // namespace corvane::monetization
