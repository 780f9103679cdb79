// The follower boost on the milestone screen and on the map.

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkSignals.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/UI.h"
#include "game/economy/followers/SubscriberMultipliers.h"
#include "game/economy/followers/ads/SubscribersAdsDataHandler.h"
#include "game/economy/public/SubscriberSignals.h"

namespace corvane::economy {

namespace {

bool IsOnline() { return core::NetworkUtility::HasInternetConnectivity(); }

// Decides the grey button, the tooltip, the start of the video and the hint on the map, so that
// all four agree.
bool CanWatch() { return IsOnline() && SubscribersAdsDataHandler().IsAdsAvailable(); }

// Shows at most two decimals and no trailing zeros: 2 gives "2" and 1.5 gives "1.5". Callers add
// the "X" themselves.
std::string BoostFactor() { return Format("{0:0.##}", SubscriberAdsConfig::Get().multiplier); }

}  // namespace

/// Offers the video, or counts its boost down.
class SubscriberAdsUIController : public Component {
    COMPONENT(SubscriberAdsUIController, Component, boostOffer, featureDescriptionText,
              btnWatchFollowersAd, watchLabel, watchGround, timerParent, timerText, Optional(howTo))

    using Self = SubscriberAdsUIController;

    void Awake() override { ui::HearTaps(*this, {this, &Self::OnTap}); }

    void OnTap(Ref<ui::UIWidget> widget) {
        if (widget == btnWatchFollowersAd) OnClickWatchAd();
    }

    void OnEnable() override {
        // What UpdateUI shows depends on both time and connection, so either signal redraws the
        // whole panel from fresh values.
        Subscribe<SubscriberMultiplierTimerSignal>(&Self::UpdateUI);
        Subscribe<core::NetworkStateChanged>(&Self::UpdateUI);
        UpdateUI();
    }

    void UpdateUI() {
        const SubscribersAdsDataHandler ads;
        const auto secondsLeft = ads.BoostSecondsLeft();
        // Offline the boost multiplies nothing, so its countdown is hidden: with 90 seconds left
        // and no connection the panel stays, the timer goes, and the watch button returns in grey.
        const bool isCounting = secondsLeft > 0 && IsOnline();
        // Time left keeps the panel up even when no further ad is available; otherwise the hint
        // would replace it in the middle of a boost.
        const bool isOffered = secondsLeft > 0 || ads.IsAdsAvailable();
        boostOffer->SetActive(isOffered);
        // The hint shares the offer's place: it shows only while no boost is on offer.
        if (howTo) howTo->SetActive(!isOffered);
        timerParent->SetActive(isCounting);
        timerText->SetText(core::GetRemainingTimeIn2digit(secondsLeft));
        btnWatchFollowersAd->SetActive(!isCounting);
        watchGround->isGrey = !CanWatch();
        watchLabel->SetText(core::Localize("FollowersWatch", BoostFactor() + "X"));
        featureDescriptionText->SetText(
            core::Localize("FollowersBoostOffer", BoostFactor() + "X",
                           SubscriberAdsConfig::Get().multiplerDuration));
    }

    void OnClickWatchAd() {
        // Set anew on each tap, so that the reason for an earlier refusal does not linger. A
        // missing connection is named before a lack of ads.
        btnWatchFollowersAd->tooltipSetup.Text = CanWatch()   ? ""
                                                 : IsOnline() ? "@FollowersNoAds"
                                                              : "@FollowersNoInternet";
        if (!CanWatch()) return ui::TooltipHandler::Show(btnWatchFollowersAd, true);
        // The reward callback captures nothing and so does not depend on this panel. The redraw is
        // bound to the panel and ignores its bool.
        SubscribersAdsDataHandler().Watch([] { SubscribersAdsDataHandler::StartBoost(); },
                                          {this, [this](bool) { UpdateUI(); }});
    }

    Ref<GameObject> boostOffer;
    Ref<GameObject> howTo;
    Ref<Text> featureDescriptionText;
    Ref<ui::UIWidget> btnWatchFollowersAd;
    Ref<Text> watchLabel;
    Ref<Drawable> watchGround;
    Ref<GameObject> timerParent;
    Ref<Text> timerText;
};
REGISTER(SubscriberAdsUIController);

/// Beneath the map's follower panel: the time left of any multiplier, or else a hint at the video.
class SubscriberAdBoostHUDTimerView : public Component {
    COMPONENT(SubscriberAdBoostHUDTimerView, Component, timerBadge, timerText, adsTooltip,
              tooltipText, tooltipShowDelay)

    using Self = SubscriberAdBoostHUDTimerView;

    void OnEnable() override {
        Subscribe<SubscriberMultiplierTimerSignal>(&Self::UpdateUI);
        Subscribe<core::NetworkStateChanged>(&Self::UpdateUI);
        Subscribe<flow::HudIntroSignal>(&Self::UpdateUI);
        // Nothing sets the flag back, so once the delay has passed, a later enable can show the
        // hint without waiting.
        After(tooltipShowDelay, {this, [this] {
                                     mayShowTooltip = true;
                                     UpdateUI();
                                 }});
        UpdateUI();
    }

    void UpdateUI() {
        const auto secondsLeft = SubscriberMultipliers::SecondsLeft();
        // Time left is not enough: a multiplier may still have time but count for nothing, as the
        // ad's does offline.
        const bool isRunning =
            secondsLeft > 0 && SubscriberMultipliers::Me().CalculateMultipliers() > 1;
        // The badge's present state serves as the memory of the last redraw, so this comparison
        // must come before SetActive. The signal goes out only on a change, and makes badges such
        // as SubscriberMultiplierUIComponent refresh.
        if (isRunning != timerBadge->IsActive()) Fire<RefreshSubscriberUISignal>();
        timerBadge->SetActive(isRunning);
        timerText->SetText(core::GetRemainingTimeIn2digit(secondsLeft));
        // Tests the time and not isRunning: with 30 seconds left and a multiplier of 1, neither
        // badge nor hint shows.
        adsTooltip->SetActive(mayShowTooltip && secondsLeft == 0 && CanWatch());
        tooltipText->SetText(core::Localize("FollowersBoostHint", BoostFactor() + "x"));
    }

    Ref<GameObject> timerBadge;
    Ref<Text> timerText;
    Ref<GameObject> adsTooltip;
    Ref<Text> tooltipText;
    float tooltipShowDelay = 0;
    bool mayShowTooltip = false;
};
REGISTER(SubscriberAdBoostHUDTimerView);

}  // namespace corvane::economy
