/*
 * Starts the ad networks once per run and reports the revenue of the mediation's impressions. A
 * component calls Init when it awakes; the second network starts first, then the mediation if
 * memory allows, and the offerwall only along with the mediation and behind its own switch. The
 * first ads are requested last.
 */
#include "game/monetization/ads/AdsManager.h"

#include "engine/support/Settings.h"
#include "game/analytics/public/AdRevenue.h"
#include "game/analytics/public/Outlets.h"
#include "game/monetization/ads/AdSettings.h"
#include "game/monetization/ads/AdsController.h"
#include "game/ui/public/PlayerAge.h"
#include "platform/device/Device.h"

namespace corvane::monetization {

namespace {

constexpr float kMegabytesPerGigabyte = 1024;

bool HasMemoryForAds() {
    using platform::Device;
    const auto needs = DataController<MemoryThresholdConfig>::Data();
    // This switch turns off the memory check, not the ads.
    if (needs->killSwitch) return true;
    // Both limits are in gigabytes and both must be met: a total of 1.5 asks for 1536 megabytes.
    return Device::TotalMemoryMegabytes() >=
               needs->minimumTotalMemoryThreshold * kMegabytesPerGigabyte &&
           Device::AvailableMemoryMegabytes() >=
               needs->minimumRemainingMemoryThreshold * kMegabytesPerGigabyte;
}

void ReportImpression(const platform::AdInfo& ad) {
    Json record = Json::Object({{"ad_platform", "IronSource"},
                                {"ad_currency", "USD"},
                                {"ad_revenue", ad.revenue},
                                {"network_name", ad.network},
                                {"ad_unit_name", ad.adUnit}});
    // An ad without a placement leaves the key out instead of sending an empty name.
    if (!ad.placement.empty()) record["ad_placement_name"] = ad.placement;
    analytics::kAttributionLog.Write("$ad_revenue", record);
    analytics::TrackPeriodicAdrevenueEvent(static_cast<float>(ad.revenue));
}

/// The map comes after the age gate and the consent form, so ads start there.
class AdsSdkInitializer : public Component {
    COMPONENT(AdsSdkInitializer, Component)

    void Awake() override { AdsManager::Me().Init(); }
};

REGISTER(AdsSdkInitializer);

}  // namespace

AdsManager::AdsManager() : mediation("IronSource", {18, 15, 9}), secondNetwork("CrackleSDK", {12}) {
    mediation.impression.Add(this, ReportImpression);
}

void AdsManager::Init() {
    // Sets the flag and reads its old value at once, so a second awakening of the component
    // changes nothing.
    if (std::exchange(hasStarted, true)) return;
    const bool isUnderAge = ui::IsUnderAgeForAds();
    secondNetwork.Initialize(Settings::Get("Ads_SecondNetworkKey", "simulated"));
    if (HasMemoryForAds()) {
        mediation.Initialize(
            Settings::Get(isUnderAge ? "Ads_UnderAgeAppKey" : "Ads_AppKey", "simulated"));
        if (!DataController<OfferwallAdsData>::Data()->offerwallAdsData.killSwitch) {
            offerwall.Connect(Settings::Get("Ads_OfferwallKey", "simulated"),
                              {platform::Consent::Status(), isUnderAge});
        }
    } else {
        Log::Warning("Ads", "There is too little memory for the mediation and the offerwall.");
    }
    // Comes after the networks have been started, and also runs when memory is short and the
    // second network is the one started above.
    RewardVideoAdsController::Me().LoadAd();
    InterstitialAdsController::Me().LoadAd();
}

}  // namespace corvane::monetization
