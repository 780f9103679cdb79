/*
 * Downloads a bundle label and reports how it goes. Each caller gets its own scheduled Follow
 * routine, which watches the platform's download frame by frame and answers through the callback.
 * The routines share one set of announced downloads, so callers who follow the same download
 * together do not announce it twice.
 */
#include "game/content/public/LabelDownload.h"

#include "game/content/public/DownloadSignals.h"
#include "game/core/time/CoroutineScheduler.h"
#include "platform/bundles/ContentBundles.h"

namespace corvane::content {

namespace {

using platform::ContentBundles;
using Response = AddressablesDownloadAssetResponse;

constexpr float kThresholdForDispatch = 10;

Routine Follow(std::string label, Action<const Response&> callback) {
    static std::set<const platform::BundleDownload*> announced;
    const auto download = ContentBundles::Download(label);
    const bool announces = download->hasStarted && announced.insert(download.Get()).second;
    const double startTime = Clock::RealTime();
    if (announces) Fire(DownloadStartedSignal{label});

    Response response{label};
    // The wait before the first check puts even a finished download's answer on a later frame.
    for (co_await NextFrame(); !download->IsDone();) {
        const float percent = download->Progress() * 100;
        // Measured from the last percent reported, not in fixed tens: after a report at 12, 19 is
        // held back and 23 is sent.
        if (percent - response.Progress >= kThresholdForDispatch) {
            response.Progress = percent;
            callback(response);
        }
        co_await NextFrame();
    }
    if (announces) {
        // A later download may be given the same address, and would not be announced if this one
        // stayed in the set.
        announced.erase(download.Get());
        Fire(DownloadEndedSignal{label, Clock::RealTime() - startTime, download->error});
    }
    response.IsDownloaded = download->HasSucceeded();
    response.ErrorMessage = download->error;
    if (response.IsDownloaded) {
        response.Progress = 100;
    } else {
        Log::Info("Downloads", Format("{0} failed: {1}", label, download->error));
    }
    callback(response);
}

}  // namespace

bool IsDownloaded(const std::string& label) { return ContentBundles::IsOnDevice(label); }

RoutineHandle DownloadAddressableAsset(std::string label, Action<const Response&> callback) {
    return core::CoroutineScheduler::Schedule(Follow(std::move(label), std::move(callback)));
}

}  // namespace corvane::content
