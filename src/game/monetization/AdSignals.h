#pragma once

#include <string>
#include <vector>

namespace corvane::monetization {

struct AdsAnalyticsSignal {
    std::string eventName;
    int currencyCount = 0;
    std::vector<std::string> customAttributes;
};

/// Lives are missing: the lives popup may offer one for a video.
struct CheckAndShowWatchAdsButton {};
/// Lives were refilled: that offer goes.
struct HideLifeAdsButton {};

}  // namespace corvane::monetization
