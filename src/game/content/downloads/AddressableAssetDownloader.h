#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Core.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::content {

/// Fetches a label straight from the content bundles, with no popup and no retry. Callers of one
/// label share one download and one tracker, which tells them its progress every frame until it
/// ends. A finished tracker is kept for a while: a caller of its label then joins it and hears
/// nothing more.
class AddressableAssetDownloader : public SingletonAuto<AddressableAssetDownloader> {
    COMPONENT(AddressableAssetDownloader, SingletonAuto)

public:
    /// The progress from 0 to 1, and whether the download has failed.
    using ProgressCallback = Action<float, bool>;

    /// One label's download in two steps: finding it in the catalogue, a tenth of the progress,
    /// then fetching its files.
    struct AssetBundleDownloadTracker {
        /// Throws `std::invalid_argument` without a label.
        explicit AssetBundleDownloadTracker(std::string label);

        float Progress();
        bool IsRunning() const;
        bool HasFailed() const {
            return !locationException.empty() || !dependenciesException.empty();
        }
        /// Tells the callers, while the download has not finished.
        void UpdateProgress();
        void CompleteLocations(std::string error);
        /// The download has ended: its error is kept and the callers are told once more.
        void Complete();
        void Listen(const ProgressCallback& callback);

        std::string label;
        bool areLocationsFound = false;
        bool areLocationsReleased = false;
        Shared<platform::BundleDownload> dependencies;
        bool areDependenciesReleased = false;
        std::string locationException;
        std::string dependenciesException;
        float progress = 0;
        /// Of the game's clock; empty while the download runs.
        std::optional<double> completionTime;
        std::vector<ProgressCallback> progressCallbacks;
    };

    /// How long a finished tracker is kept, in seconds of the game's clock.
    static constexpr double kKeptAfterCompletion = 10;

    /// Ends once the label is fetched or has failed; at once when its label is already being
    /// fetched, or was within `kKeptAfterCompletion`.
    RoutineHandle DownloadAsync(const std::string& label, const ProgressCallback& progressCallback);
    /// The label's tracker, while it is kept.
    Shared<AssetBundleDownloadTracker> TrackerOf(const std::string& label) const;

private:
    using Tracker = Shared<AssetBundleDownloadTracker>;

    Routine Fetch(Tracker tracker);
    Routine KeepTrackersUpToDate();

    std::map<std::string, Tracker> labelsBeingDownloaded;
    RoutineHandle tracking;
};

/// A download of the downloader has ended, for analytics.
struct AddressablesDownloadedAnalyticsSignal {
    std::string label;
    std::string locationException;
    std::string dependenciesException;
};

}  // namespace corvane::content
