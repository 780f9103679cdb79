#pragma once

#include <string>

#include "game/core/Core.h"
#include "game/core/content/ContentLabels.h"
#include "game/core/content/RestaurantRequests.h"
#include "game/core/signals/CachedSignaler.h"

namespace corvane::content {

/// Whether nothing of a label is left to fetch.
bool IsDownloaded(const std::string& label);

struct RestaurantDownloadProgress {
    unsigned worldId = 0;
    unsigned restaurantId = 0;
    float progress = 0;
    bool failed = false;
};

/// One request for a restaurant, shared by the downloader and whoever asked. Ids of 0 mean the
/// common content.
struct RestaurantDownloadTracker {
    std::string Label() const {
        return worldId == 0 ? kCommonLabel : RestaurantLabel(worldId, restaurantId);
    }
    RestaurantDownloadProgress Report() const {
        return {worldId, restaurantId, progress, hasFailed};
    }

    unsigned worldId = 0;
    unsigned restaurantId = 0;
    Action<> onDownloadStartEvent;
    Action<float> onSetProgressEvent;
    Action<bool> onDownloadCompleteEvent;
    Action<> onInternetFailure;  ///< before the completion, when a failure finds no network
    float progress = 0;
    bool hasFailed = false;
};

/// Downloads a restaurant. If it is on the device, none of the tracker's callbacks is called.
struct StartRestaurantDownloadingSignal {
    Shared<RestaurantDownloadTracker> tracker;
};
/// The calendar mode's request, which is answered in either case.
struct KVRCommonSignals {
    Shared<RestaurantDownloadTracker> restaurantDownloadTracker;
};

CHANNEL(OnStartDownloading, RestaurantDownloadProgress);
CHANNEL(RestaurantDownloadProgressSignal, RestaurantDownloadProgress);
CHANNEL(OnDownloadingComplete, RestaurantDownloadProgress);
/// The mean progress of the running restaurant downloads, every frame.
CHANNEL(OverallDownloadProgressSignal, float);

/// Makes sure that a label is on the device, with a progress popup and a retry if it is not.
/// Exactly one of the callbacks is called, on a later frame.
struct DownloadAssetForcefullySignal {
    std::string label;
    std::string downloadText;
    Action<> onComplete;
    Action<const std::string&> onFail;
};

/// For analytics: a download that really fetches something begins, and ends.
struct DownloadStartedSignal {
    std::string name;
};
struct DownloadEndedSignal {
    std::string name;
    double downloadTime = 0;
    std::string errorMessage;  ///< empty on success
};

/// Whether the popup that holds the game for a download is open on a failure.
bool HasForceDownloadFailed();

}  // namespace corvane::content
