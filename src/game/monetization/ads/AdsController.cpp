/*
 * Shows rewarded videos and interstitials from two competing networks, and pays out what the
 * offerwall earns. Loading asks both networks; each ad the mediation loads then sends its price to
 * the second network, and an ad loaded there marks that network as the winner. A showing holds its
 * request until the ad closes or fails, which frees the slot, starts the next load and answers the
 * caller. Events reach the request first and the analytics after it, in a way that differs by ad
 * type. Offerwall credits take a separate path, from the network's signal to a reward.
 */
#include "game/monetization/ads/AdsController.h"

#include "engine/support/Boundary.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/FacebookAnalyticsWrapper.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/SoundSignals.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/monetization/ads/AdSettings.h"
#include "game/monetization/ads/AdsManager.h"
#include "game/persistence/economy/RewardSignals.h"

namespace corvane::monetization {

using analytics::Whereabouts;
using platform::AdEvent;
using platform::AdInfo;

namespace {

// Scales an ad's revenue to the price of a thousand showings, so that a revenue of 0.012 becomes a
// bid of 12.
constexpr double kImpressionsPerBid = 1000;

// The placement is passed apart from the ad because some events send "-" instead of the ad's own.
void Track(std::string_view name, const AdInfo& ad, const std::string& placement,
           const analytics::EventProperties& more = {}) {
    analytics::EventProperties properties{
        {"ad_id", ad.adUnit}, {"ad_placementId", placement}, {"ad_type", ad.type}};
    properties.insert(properties.end(), more.begin(), more.end());
    analytics::ZAVEventsManager::TrackEvent(name, properties);
}

void TrackWatched(const AdInfo& ad, const Whereabouts& place) {
    Track("ad_watched", ad, ad.placement,
          {{"level_id", place.Id()}, {"restaurant_id", place.restaurant}});
}

void CreditOfferwall(int credits) {
    using namespace economy;
    // Without this, an answer of 0 credits would still raise a reward signal.
    if (credits <= 0) return;
    const Reward gems{"OfferwallReward", RewardType::PremiumCurrency, "", credits};
    // Holds the reward by value, since the receiver of the signal may run this after the function
    // has returned.
    const auto present = [gems] {
        // Set before the event is raised, so that whatever answers the event finds this reward in
        // place.
        CurrentReward::Instance().dynamicReward = gems;
        // The offerwall's credits come from outside, over whatever shows.
        flow::Raise(AdsManager::Me(), kShowDynamicRewardEvent);
        const Whereabouts here = Whereabouts::Current();
        Fire(analytics::CustomCurrencyAnalyticsValues{
            persistence::CurrencyTypes::PremiumCurrency,
            {"offerwall"},
            {gems.Quantity, here.WorldId(), here.RestaurantId(), here.level}});
    };
    Fire(DynamicRewardSignal{.dynamicReward = gems, .OnSuccessCallback = present});
}

}  // namespace

AdsController::AdsController(AdType type, Tracked* owner) : type(type), owner(owner) {
    AdsManager& ads = AdsManager::Me();
    // The signal covers ads of other types too, hence the filter. It is written this->type because
    // the constructor's parameter hides the field.
    ads.mediation.loaded.Add(owner, [this](const AdInfo& ad) {
        if (ad.type != this->type) return;
        // Cleared before the load, so that an answer arriving during the call is not wiped out.
        hasSecondNetworkWon = false;
        AdsManager::Me().secondNetwork.Load(ad.type, ad.revenue * kImpressionsPerBid);
    });
    ads.secondNetwork.loaded.Add(owner, [this](const AdInfo& ad) {
        if (ad.type == this->type) hasSecondNetworkWon = true;
    });
}

bool AdsController::IsAdsAvailable() const {
    const AdsManager& ads = AdsManager::Me();
    return ads.mediation.IsReady(type) || ads.secondNetwork.IsReady(type);
}

void AdsController::LoadAd() {
    // An earlier win belonged to an earlier ad, so the next contest starts with none.
    hasSecondNetworkWon = false;
    // In this order, so that the open bid is answered before the mediation's price replaces it.
    AdsManager::Me().secondNetwork.Load(type);
    AdsManager::Me().mediation.Load(type);
}

void AdsController::ShowAd(AdRequest newRequest) {
    // A request made while another is open, or with no ad ready, fails through its own callback
    // and leaves the open one untouched.
    if (request || !IsAdsAvailable()) return newRequest.OnFailure();
    AdsManager& ads = AdsManager::Me();
    // The second network shows its ad if it has won and is still ready, or if the mediation has
    // nothing. A win whose ad is no longer ready falls back to the mediation.
    const bool isMediation =
        ads.mediation.IsReady(type) && !(hasSecondNetworkWon && ads.secondNetwork.IsReady(type));
    // Stored before Show, since an event that arrives during that call already needs the request.
    request = newRequest;
    isRewarded = false;
    (isMediation ? ads.mediation : ads.secondNetwork)
        .Show(type, newRequest.placement,
              {owner, [this, isMediation](AdEvent event, const AdInfo& ad) {
                   // Whatever a caller throws, the ad must go on to its end.
                   Guard("AdsController", [&] { OnAdEvent(event, ad, isMediation); });
               }});
}

void AdsController::OnAdEvent(AdEvent event, const AdInfo& ad, bool isMediation) {
    switch (event) {
        // True silences the music here; EndRequest sends the value that restores it.
        case AdEvent::Opened: Fire(ui::ToggleBGMusicSignal{true}); break;
        case AdEvent::Clicked: break;
        case AdEvent::Rewarded:
            // What the video earns, the count of its watch and all that is told of it are one
            // step, so that a kill leaves all of them or none.
            economy::Run({.name = "ad_rewarded", .Execute = [&] {
                              // Stays set until the next showing, so that the report on Closed can
                              // tell an earned video from one left early.
                              isRewarded = true;
                              request.value().OnSuccess();
                              Fire<RewardAdWatchComplete>();
                              Report(event, ad, isMediation);
                          }});
            // The step above has reported already; going on to the end would report the reward
            // twice.
            return;
        // EndRequest runs before the callback, so the slot is free by then and the caller may ask
        // for another ad from inside it.
        case AdEvent::Closed: EndRequest().OnAdClosed(); break;
        case AdEvent::Failed: EndRequest().OnFailure(); break;
    }
    Report(event, ad, isMediation);
}

AdRequest AdsController::EndRequest() {
    // Follows the player's setting: with music on this sends false and it plays again, with music
    // off it sends true and stays silent.
    Fire(ui::ToggleBGMusicSignal{!ui::IsMusicOn()});
    LoadAd();
    // Empties the slot and hands over the request in one step. With no open request, value()
    // throws.
    return std::exchange(request, std::nullopt).value();
}

void RewardVideoAdsController::Report(AdEvent event, const AdInfo& ad, bool isMediation) {
    using namespace analytics;
    if (event == AdEvent::Closed) {
        GameAnalyticsWrapper::TriggerGAAdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo,
                                               ad.network, ad.placement);
        FacebookAnalyticsWrapper::TriggerFBRewardEvent(ad.placement);
    }
    // The events below are sent for the mediation's ads alone.
    if (!isMediation) return;
    if (event == AdEvent::Opened) Track("ad_received", ad, "-");
    if (event == AdEvent::Clicked) Track("ad_placementClicked", ad, ad.placement);
    if (event == AdEvent::Closed && !isRewarded) Track("ad_watchFail", ad, "-");
    if (event != AdEvent::Rewarded) return;

    Track("ad_rewarded", ad, ad.placement, {{"ad_revenue", ad.revenue}});
    Whereabouts place = Whereabouts::Current();
    // The win screen has raised the level already.
    if (ad.placement == DataController<LevelWinAdsData>::Data()->levelWinAdsData.adPlacement) {
        // A level 7 just won reads as 8 by now, so this puts it back to 7.
        --place.level;
    }
    TrackWatched(ad, place);
}

void InterstitialAdsController::Report(AdEvent event, const AdInfo& ad, bool isMediation) {
    // An interstitial earns no reward, so its closing is what counts as a watch.
    if (isMediation && event == AdEvent::Closed) TrackWatched(ad, Whereabouts::Current());
}

OfferwallAdsController::OfferwallAdsController() {
    // Credits are paid through this subscription, so the controller must have been created before
    // any are earned.
    AdsManager::Me().offerwall.earned.Add(this, CreditOfferwall);
}

bool OfferwallAdsController::IsSwitchedOn() {
    return !DataController<OfferwallAdsData>::Data()->offerwallAdsData.killSwitch &&
           AdsManager::Me().offerwall.IsConnected();
}

bool OfferwallAdsController::IsAdsAvailable() const {
    for (const auto& provider :
         DataController<AdsProviderDataConfig>::Data()->ProvidersData.Providers) {
        if (provider.Provider != AdsProvider::TapJoy) continue;
        for (const AdsPlacementData& placement : provider.Placements) {
            // The first offerwall slot found under this provider settles the matter; without one
            // the answer is false, whatever the switch says.
            if (placement.Type == AdType::Offerwall) return IsSwitchedOn();
        }
    }
    return false;
}

void OfferwallAdsController::ShowAd() {
    Log::Info("Offerwall",
              "Show offerwall " +
                  DataController<OfferwallAdsData>::Data()->offerwallAdsData.placementString);
    AdsManager::Me().offerwall.Show();
}

}  // namespace corvane::monetization
