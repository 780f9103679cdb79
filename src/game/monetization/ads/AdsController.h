#pragma once

#include <optional>
#include <string>

#include "game/core/Core.h"
#include "platform/ads/AdNetwork.h"

namespace corvane::monetization {

/// A request for an ad. It ends with exactly one of `OnAdClosed` and `OnFailure`.
struct AdRequest {
    std::string placement{};
    /// A rewarded video has earned its reward; it is still on screen.
    Action<> OnSuccess{};
    Action<> OnFailure{};
    Action<> OnAdClosed{};
};

/// Shows one type of ad, one at a time, from whichever network pays more for it. The music is
/// silent meanwhile.
class AdsController {
public:
    explicit AdsController(platform::AdType type, Tracked* owner);
    virtual ~AdsController() = default;

    bool IsAdsAvailable() const;
    /// Asks both networks for the next ad.
    void LoadAd();
    void ShowAd(AdRequest newRequest);

protected:
    /// Reports to analytics, after the request has heard of the event.
    virtual void Report(platform::AdEvent event, const platform::AdInfo& ad, bool isMediation) = 0;

    bool isRewarded = false;

private:
    void OnAdEvent(platform::AdEvent event, const platform::AdInfo& ad, bool isMediation);
    AdRequest EndRequest();

    platform::AdType type;
    Tracked* owner;
    std::optional<AdRequest> request;
    bool hasSecondNetworkWon = false;
};

class RewardVideoAdsController : public Singleton<RewardVideoAdsController>, public AdsController {
public:
    RewardVideoAdsController() : AdsController(platform::AdType::RewardVideos, this) {}

private:
    void Report(platform::AdEvent event, const platform::AdInfo& ad, bool isMediation) override;
};

class InterstitialAdsController : public Singleton<InterstitialAdsController>,
                                  public AdsController {
public:
    InterstitialAdsController() : AdsController(platform::AdType::Interstitials, this) {}

private:
    void Report(platform::AdEvent event, const platform::AdInfo& ad, bool isMediation) override;
};

/// Opens the offerwall, and pays what is earned there whatever is on screen by then.
class OfferwallAdsController : public Singleton<OfferwallAdsController> {
public:
    OfferwallAdsController();

    /// Whether the store has a slot for it.
    static bool IsSwitchedOn();
    bool IsAdsAvailable() const;
    void ShowAd();
};

}  // namespace corvane::monetization
