/*
 * Turns requests for restaurants into label downloads and passes their progress on. Requests that
 * go through OnRequest are dropped if the restaurant is on the device, while those from
 * KVRCommonSignals go straight to DownloadRestaurant. A tracker stays in runningDownloads from
 * there until its final response, and OnResponse updates it and tells the listeners. Separately,
 * Start updates the catalogue and reports to the launch once that has ended.
 */
#include "game/content/downloads/RestaurantAssetBundleDownloader.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/startup/InitializationObserver.h"
#include "platform/bundles/ContentBundles.h"
#include "platform/http/Network.h"

namespace corvane::content {

REGISTER(RestaurantAssetBundleDownloader);

void RestaurantAssetBundleDownloader::OnEnable() {
    Subscribe(&RestaurantAssetBundleDownloader::OnRequest);
    Subscribe(&RestaurantAssetBundleDownloader::OnPreDownload);
    Subscribe(RestaurantOpenedSignal::Get(), [this](const OpenedRestaurant& opened) {
        FetchQuietly(opened.world, opened.restaurant);
    });
    Subscribe<KVRCommonSignals>([this](const KVRCommonSignals& request) {
        DownloadRestaurant(request.restaurantDownloadTracker);
    });
    core::InitializationObserver::Me()->Register(
        this, {this, [this] { return !isCatalogueInitialized; }});
}

// Launch waits for the catalogue only, whether it comes or not: never for a restaurant.
void RestaurantAssetBundleDownloader::Start() {
    const auto report = [this] {
        isCatalogueInitialized = true;
        Fire(core::InitializedOnGameStartup{this});
    };
    platform::ContentBundles::UpdateCatalog({this, report});
}

void RestaurantAssetBundleDownloader::Update() {
    // Without this, an idle frame would divide zero by zero.
    if (runningDownloads.empty()) return;
    float sum = 0;
    // Finished downloads have left the list, so only running ones count: trackers at 0.2 and 0.6
    // give 0.4.
    for (const Tracker& tracker : runningDownloads) sum += tracker->progress;
    OverallDownloadProgressSignal::Get()->Invoke(sum / static_cast<float>(runningDownloads.size()));
}

void RestaurantAssetBundleDownloader::OnRequest(const StartRestaurantDownloadingSignal& request) {
    if (!IsDownloaded(request.tracker->Label())) DownloadRestaurant(request.tracker);
}

void RestaurantAssetBundleDownloader::OnPreDownload(const PreDownloadRestaurantSignal& details) {
    if (!details.IsUnlocked) FetchQuietly(details.WorldId, details.LocalRestaurantId);
}

void RestaurantAssetBundleDownloader::FetchQuietly(unsigned world, unsigned restaurant) {
    if (world == 0 || restaurant == 0) return;
    OnRequest({MakeShared<RestaurantDownloadTracker>(world, restaurant)});
}

void RestaurantAssetBundleDownloader::DownloadRestaurant(const Tracker& tracker) {
    runningDownloads.push_back(tracker);
    // A tracker may come back after a failure, so the old result is cleared before its listeners
    // hear of the start.
    tracker->hasFailed = false;
    tracker->onDownloadStartEvent();
    if (tracker->worldId != 0) {
        const unsigned id = analytics::ToRestaurantId(tracker->worldId, tracker->restaurantId);
        Fire(analytics::AssetBundleAnalytics{"rest_download_start", {}, {id}});
    }
    OnStartDownloading::Get()->Invoke(tracker->Report());
    // The lambda holds its own copy of the shared tracker, which keeps it alive until the last
    // response.
    const auto onResponse = [=, this](const AddressablesDownloadAssetResponse& response) {
        OnResponse(tracker, response);
    };
    DownloadAddressableAsset(tracker->Label(), {this, onResponse});
}

void RestaurantAssetBundleDownloader::OnResponse(
    const Tracker& tracker, const AddressablesDownloadAssetResponse& response) {
    // Taken out before any listener is called, so one that starts a new download finds this one
    // gone. Each final response removes the one entry that DownloadRestaurant pushed.
    if (response.IsFinal()) runningDownloads.erase(std::ranges::find(runningDownloads, tracker));
    // From percent to a fraction: 45 becomes 0.45.
    tracker->progress = response.Progress / 100;
    tracker->hasFailed = !response.ErrorMessage.empty();
    tracker->onSetProgressEvent(tracker->progress);
    RestaurantDownloadProgressSignal::Get()->Invoke(tracker->Report());
    if (!response.IsFinal()) return;
    if (tracker->hasFailed && !platform::Network::IsReachable()) tracker->onInternetFailure();
    tracker->onDownloadCompleteEvent(response.IsDownloaded);
    if (response.IsDownloaded) OnDownloadingComplete::Get()->Invoke(tracker->Report());
}

}  // namespace corvane::content
