#pragma once

#include <string>

#include "game/core/Core.h"
#include "game/core/signals/CachedSignaler.h"

namespace corvane::content {

/// The label of a restaurant's content, "W2R1"; the restaurant is counted within its world.
inline std::string RestaurantLabel(unsigned world, unsigned restaurant) {
    return Format("W{0}R{1}", world, restaurant);
}
/// The label of a world's part of the map.
inline std::string WorldLabel(unsigned world) { return Format("W{0}", world); }
inline constexpr const char* kCommonLabel = "Common";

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

/// Fetches a restaurant quietly: one that a win has unlocked, or is about to.
struct PreDownloadRestaurantSignal {
    unsigned WorldId = 0;
    unsigned LocalRestaurantId = 0;
    bool IsUnlocked = false;  ///< true is ignored: the map asks for those itself
};

/// A restaurant that a win has just opened, fetched quietly; it is delivered again after the next
/// change of scene, so that a downloader of the scene to come hears of it too.
struct OpenedRestaurant {
    unsigned world = 0;
    unsigned restaurant = 0;
};
CHANNEL_OF_KIND(RestaurantOpenedSignal, RetriggeringBaseSignaler<OpenedRestaurant>);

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
