/*
 * Downloads a world's content on one of two paths. The background path marks the world in
 * runningWorld, asks for its label and turns the responses into tracker signals until one
 * completes or fails. The forced path is a routine that waits for the background one to end and
 * for a connection, then hands the label and callbacks to a signal. Both announce completion
 * through the same tracker signal, so listeners need not know which path was taken.
 */
#include "game/worldmap/downloads/WorldDownloader.h"

#include "game/analytics/public/Analytics.h"
#include "game/content/public/DownloadSignals.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/signals/PopupSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/persistence/worldmap/MapProgress.h"
#include "game/worldmap/downloads/WorldDownloadTracker.h"

namespace corvane::worldmap {

REGISTER(WorldDownloader);

namespace {

constexpr float kSecondsBetweenAttempts = 15;
constexpr std::size_t kLongestReason = 255;

void Announce(const WorldDownloadTracker& tracker) { Fire(WorldDownloadTrackerSignal{tracker}); }

void Report(unsigned worldId, bool hasFailed, const std::string& reason = {}) {
    using analytics::ToWorldId;
    const Place current = Place::Current();
    analytics::SendCloudEvent(
        "world_download_start",
        {ToString(ToWorldId(current.world)), ToString(ToWorldId(worldId)),
         hasFailed ? "fail" : "success", reason.substr(0, kLongestReason), ""},
        {analytics::ToRestaurantId(current.world, current.position), 0, 0, 0, 0});
}

}  // namespace

bool WorldDownloader::IsDownloadNeeded(unsigned worldId) {
    return !content::IsDownloaded(content::WorldLabel(worldId));
}

void WorldDownloader::DownloadWorld(unsigned worldId) {
    if (IsDownloadingWorld()) return;
    if (!NetworkUtility::HasInternetConnectivity()) {
        Fire<core::CheckAndShowNoInternetPopup>();
        return;
    }
    // Set before the request goes out, because OnResponse drops whatever arrives while no world is
    // marked. Zero means idle, so no world may have id 0.
    runningWorld = worldId;
    Announce({worldId});
    content::DownloadAddressableAsset(content::WorldLabel(worldId),
                                      {this, &WorldDownloader::OnResponse});
}

void WorldDownloader::OnResponse(const content::AddressablesDownloadAssetResponse& response) {
    if (!IsDownloadingWorld()) return;
    // runningWorld is cleared before the signal fires, so a listener may start the next download
    // from inside it.
    if (response.IsDownloaded)
        return Announce({std::exchange(runningWorld, 0), DownloadStatus::Complete, 1});
    const unsigned worldId = runningWorld;
    std::string reason = response.ErrorMessage;
    // An empty message means the download is still under way, unless the connection is gone.
    if (reason.empty() && !NetworkUtility::HasInternetConnectivity()) reason = "No internet";
    const bool hasFailed = !reason.empty();
    if (hasFailed) runningWorld = 0;
    // Progress arrives in percent: 45 becomes 0.45.
    Announce({worldId, hasFailed ? DownloadStatus::Failed : DownloadStatus::Progressing,
              response.Progress / 100});
    Report(worldId, hasFailed, reason);
}

void WorldDownloader::ForceDownloadRestaurant(unsigned worldId, Action<> onDownloaded) {
    // A new request replaces one still waiting, whose onDownloaded is then not called.
    forcing.Stop();
    forcing = StartRoutine(Force(worldId, std::move(onDownloaded)));
}

Routine WorldDownloader::Force(unsigned worldId, Action<> onDownloaded) {
    co_await While([this] { return IsDownloadingWorld(); });
    if (!NetworkUtility::HasInternetConnectivity()) {
        Fire<core::OpenNewContentPopup>();
        // Waits a full interval before the first test, and needs both a connection and the map
        // state at the same moment.
        do {
            co_await Seconds(kSecondsBetweenAttempts);
        } while (!NetworkUtility::HasInternetConnectivity() ||
                 !flow::IsStateActive(flow::WorldMapStateManager::kState));
    }
    Fire(content::DownloadAssetForcefullySignal{
        content::WorldLabel(worldId), worldMapData->GetValue(worldId).GetLocalizedWorldName(),
        [worldId, onDownloaded] {
            Announce({worldId, DownloadStatus::Complete, 1});
            Report(worldId, false);
            onDownloaded();
        },
        [worldId](const std::string& error) { Report(worldId, true, error); }});
}

}  // namespace corvane::worldmap
