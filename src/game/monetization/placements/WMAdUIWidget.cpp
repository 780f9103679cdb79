/*
 * Shows on the map whether a store video can be watched, and takes the player to the store's
 * videos when tapped; no video starts here. UpdateUI reads a new StoreAdsDataHandler each time and
 * sets the button, its timer and its tooltip. OnClickWatchAd reads the state again, answers with a
 * tooltip while no video can be shown, and otherwise prepares StoreVisit before it raises the
 * event that opens the store.
 */
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/StateEvent.h"
#include "game/core/time/TimeText.h"
#include "game/monetization/placements/AdsUIController.h"
#include "game/monetization/placements/Placements.h"
#include "game/monetization/store/StoreVisit.h"
#include "game/ui/public/HudSignals.h"

namespace corvane::monetization {
namespace {

/// The map's button for the store's free gems: "Free", or the time until the next video.
class WMAdUIWidget : public AdsUIController {
    COMPONENT(WMAdUIWidget, AdsUIController, timerText, tooltipWidget)

    void UpdateUI() override {
        const StoreAdsDataHandler ads;
        watchAdButton->SetActive(ads.IsOffered());
        ShowAvailable(ads.CanShowNextAds());
        timerText->SetActive(ads.CanShowNextAds() || ads.IsUnderCooldown());
        timerText->SetText(ads.IsUnderCooldown()
                               ? GetRemainingTimeIn2digit(ads.TimeToNextAd().TotalSeconds())
                               : core::Localize("FreeBtn"));
        tooltipWidget->SetActive(ads.CanShowAdsToolTip() &&
                                 NetworkUtility::HasInternetConnectivity());
        // A cooldown's tooltip follows the countdown on the button.
        if (ads.IsUnderCooldown()) RetellTooltip(CooldownText());
    }

    // Relies on UpdateUI having written the countdown: if the button reads 04:59, that text
    // replaces MM:SS in the localized sentence.
    std::string CooldownText() const {
        return Replace(core::Localize("NewAdText"), "MM:SS", timerText->GetText());
    }

    void OnClickWatchAd() override {
        const StoreAdsDataHandler ads;
        if (ads.IsUnderCooldown()) return ShowTooltip(CooldownText(), true);
        if (!ads.CanShowNextAds()) return ShowTooltip(core::Localize("AdMonTooltip"));
        ui::RecordHudTap("watch_ad");
        Fire(analytics::SingularEventSignal{analytics::SingularEvents::main_store_visit});
        // Must come before the event: the store takes the scroll flag as it is enabled, and true
        // here opens it on its main face.
        StoreVisit::Me().Prepare({ui::kHomeScreenName, true});
        flow::Raise(*this, economy::kOpenStoreEvent);
    }

    Ref<Text> timerText;
    Ref<GameObject> tooltipWidget;
};

REGISTER(WMAdUIWidget);

}  // namespace
}  // namespace corvane::monetization
