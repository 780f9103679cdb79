#pragma once

#include "game/content/public/DownloadSignals.h"
#include "game/content/public/LabelDownload.h"

namespace corvane::content {

/// Updates the catalogue at launch, and fetches restaurants as the map, a win or the calendar asks.
class RestaurantAssetBundleDownloader : public Component {
    COMPONENT(RestaurantAssetBundleDownloader, Component)

    using Tracker = Shared<RestaurantDownloadTracker>;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void OnRequest(const StartRestaurantDownloadingSignal& request);
    void OnPreDownload(const PreDownloadRestaurantSignal& details);
    void FetchQuietly(unsigned world, unsigned restaurant);
    void DownloadRestaurant(const Tracker& tracker);
    void OnResponse(const Tracker& tracker, const AddressablesDownloadAssetResponse& response);

    std::vector<Tracker> runningDownloads;
    bool isCatalogueInitialized = false;
};

}  // namespace corvane::content
