#include "game/content/downloads/RestaurantAssetBundleDownloader.h"

#include "game/analytics/AnalyticsSignals.h"
#include "game/flow/startup/InitializationObserver.h"
#include "platform/bundles/ContentBundles.h"
#include "platform/http/Network.h"

namespace corvane::content {

REGISTER(RestaurantAssetBundleDownloader);

void RestaurantAssetBundleDownloader::OnEnable() {
    Subscribe(&RestaurantAssetBundleDownloader::OnRequest);
    Subscribe(&RestaurantAssetBundleDownloader::OnPreDownload);
    Subscribe<KVRCommonSignals>([this](const KVRCommonSignals& request) {
        DownloadRestaurant(request.restaurantDownloadTracker);
    });
    flow::InitializationObserver::Me()->Register(
        this, {this, [this] { return !isCatalogueInitialized; }});
}

// Launch waits for the catalogue only, whether it comes or not: never for a restaurant.
void RestaurantAssetBundleDownloader::Start() {
    platform::ContentBundles::UpdateCatalog({this, [this] {
                                                 isCatalogueInitialized = true;
                                                 Fire(core::InitializedOnGameStartup{this});
                                             }});
}

void RestaurantAssetBundleDownloader::Update() {
    if (runningDownloads.empty()) return;
    float sum = 0;
    for (const Tracker& tracker : runningDownloads) sum += tracker->progress;
    OverallDownloadProgressSignal::Get()->Invoke(sum / static_cast<float>(runningDownloads.size()));
}

void RestaurantAssetBundleDownloader::OnRequest(const StartRestaurantDownloadingSignal& request) {
    if (!IsDownloaded(request.tracker->Label())) DownloadRestaurant(request.tracker);
}

void RestaurantAssetBundleDownloader::OnPreDownload(const PreDownloadRestaurantSignal& details) {
    if (details.IsUnlocked || details.WorldId == 0 || details.LocalRestaurantId == 0) return;
    OnRequest({MakeShared<RestaurantDownloadTracker>(details.WorldId, details.LocalRestaurantId)});
}

void RestaurantAssetBundleDownloader::DownloadRestaurant(const Tracker& tracker) {
    runningDownloads.push_back(tracker);
    tracker->hasFailed = false;
    tracker->onDownloadStartEvent();
    if (tracker->worldId != 0) {
        const unsigned id = analytics::ToRestaurantId(tracker->worldId, tracker->restaurantId);
        Fire(analytics::AssetBundleAnalytics{"rest_download_start", {}, {id}});
    }
    OnStartDownloading::Get()->Invoke(tracker->Report());
    DownloadAddressableAsset(tracker->Label(),
                             {this, [=, this](const AddressablesDownloadAssetResponse& response) {
                                  OnResponse(tracker, response);
                              }});
}

void RestaurantAssetBundleDownloader::OnResponse(
    const Tracker& tracker, const AddressablesDownloadAssetResponse& response) {
    if (response.IsFinal()) runningDownloads.erase(std::ranges::find(runningDownloads, tracker));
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
