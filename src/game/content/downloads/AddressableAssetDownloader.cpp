/*
 * Downloads the files of a content label and shares the progress among the callers who asked for
 * it. DownloadAsync puts a tracker in the map and starts Fetch, which looks the label up in the
 * catalogue, downloads its files and completes the tracker. Meanwhile one tracking routine,
 * KeepTrackersUpToDate, passes the progress on frame by frame. Both work on the same tracker: its
 * completionTime silences further updates and starts the wait before the label leaves the map.
 */
#include "game/content/downloads/AddressableAssetDownloader.h"

#include <stdexcept>

namespace corvane::content {

namespace {

constexpr char kTag[] = "Downloads";
constexpr float kLocationsShare = 0.1f;
constexpr float kDependenciesShare = 0.9f;

}  // namespace

REGISTER(AddressableAssetDownloader);

using Tracker = AddressableAssetDownloader::AssetBundleDownloadTracker;

Tracker::AssetBundleDownloadTracker(std::string label) : label(std::move(label)) {
    if (this->label.empty()) throw std::invalid_argument("label");
}

float Tracker::Progress() {
    // The sum is built afresh on each call. With the catalogue step done and half the files
    // fetched it gives 0.1 + 0.9 * 0.5 = 0.55; a label that could not be looked up has no
    // dependencies and stays at 0.1.
    progress = 0;
    if (areLocationsFound || areLocationsReleased) progress += kLocationsShare;
    if (dependencies) {
        progress +=
            kDependenciesShare *
            (areDependenciesReleased || dependencies->IsDone() ? 1 : dependencies->Progress());
    }
    return progress;
}

bool Tracker::IsRunning() const { return dependencies && !dependencies->IsDone(); }

void Tracker::UpdateProgress() {
    if (completionTime) return;
    // A callback may lead back to Listen, which changes the list, so the loop walks a copy.
    for (const ProgressCallback& callback : std::vector(progressCallbacks)) {
        callback(Progress(), HasFailed());
    }
}

void Tracker::CompleteLocations(std::string error) {
    areLocationsFound = true;
    locationException = std::move(error);
}

void Tracker::Complete() {
    // Set before the callbacks run, so an UpdateProgress that one of them sets off returns at
    // once.
    completionTime = Clock::Time();
    if (dependencies) dependenciesException = dependencies->error;
    for (const ProgressCallback& callback : std::vector(progressCallbacks)) {
        callback(Progress(), HasFailed());
    }
}

void Tracker::Listen(const ProgressCallback& callback) {
    // Removing an equal callback first keeps a caller who asks twice from being told twice per
    // update.
    std::erase(progressCallbacks, callback);
    if (callback) progressCallbacks.push_back(callback);
}

RoutineHandle AddressableAssetDownloader::DownloadAsync(const std::string& label,
                                                        const ProgressCallback& progressCallback) {
    if (const auto found = labelsBeingDownloaded.find(label);
        found != labelsBeingDownloaded.end()) {
        found->second->Listen(progressCallback);
        found->second->UpdateProgress();
        return {};
    }
    const Tracker tracker = MakeShared<AssetBundleDownloadTracker>(label);
    tracker->Listen(progressCallback);
    // The label goes in before tracking starts, because the tracking routine ends when it finds
    // the map empty.
    labelsBeingDownloaded.emplace(label, tracker);
    if (!tracking.IsRunning()) tracking = StartRoutine(KeepTrackersUpToDate());
    return StartRoutine(Fetch(tracker));
}

// The return type stands outside the class's scope, so Tracker here is the struct; inside the
// members the same name is the shared pointer.
Shared<Tracker> AddressableAssetDownloader::TrackerOf(const std::string& label) const {
    const auto found = labelsBeingDownloaded.find(label);
    return found == labelsBeingDownloaded.end() ? nullptr : found->second;
}

Routine AddressableAssetDownloader::Fetch(Tracker tracker) {
    const std::string& label = tracker->label;
    // The catalogue says where the label's files are, and which of them the device lacks.
    const bool isListed = platform::ContentBundles::MissingBytes(label).has_value();
    tracker->CompleteLocations(isListed ? "" : "The catalogue of content cannot be read");
    Log::Info(kTag, "Before downloading, " + label);
    if (isListed) {
        tracker->dependencies = platform::ContentBundles::Download(label);
        while (!tracker->dependencies->IsDone()) co_await NextFrame();
    }
    tracker->Complete();
    Fire(AddressablesDownloadedAnalyticsSignal{label, tracker->locationException,
                                               tracker->dependenciesException});
    Log::Info(kTag,
              Format("Downloaded, {0} {1}", label, tracker->HasFailed() ? "Failed" : "Succeeded"));
    tracker->areLocationsReleased = tracker->areDependenciesReleased = true;
}

Routine AddressableAssetDownloader::KeepTrackersUpToDate() {
    Log::Info(kTag, "[PB] download tracker started");
    co_await NextFrame();
    while (!labelsBeingDownloaded.empty()) {
        std::vector<std::string> expired;
        // The copy lets a callback start another download, which adds to the map, during the walk.
        for (const auto& [label, tracker] : std::map(labelsBeingDownloaded)) {
            tracker->UpdateProgress();
            if (tracker->completionTime &&
                Clock::Time() - *tracker->completionTime > kKeptAfterCompletion) {
                expired.push_back(label);
            }
        }
        for (const std::string& label : expired) labelsBeingDownloaded.erase(label);
        co_await NextFrame();
    }
    Log::Info(kTag, "[PB] download tracker ended");
}

}  // namespace corvane::content
