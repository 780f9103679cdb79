#pragma once

#include <string>
#include <vector>

namespace corvane::monetization {

struct AdsAnalyticsSignal {
    std::string eventName;
    int currencyCount = 0;
    std::vector<std::string> customAttributes;
};

/// On the bus when a rewarded video has earned its reward.
struct RewardAdWatchComplete {};

/// Lives are missing: the lives popup may offer one for a video.
struct CheckAndShowWatchAdsButton {};
/// Lives were refilled: that offer goes.
struct HideLifeAdsButton {};

/// For analytics: the screen from which the store may open next; empty for none.
struct IapOpenScreenName {
    std::string screenName;
};

}  // namespace corvane::monetization
