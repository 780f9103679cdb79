#pragma once

#include <deque>

#include "game/content/public/DownloadSignals.h"
#include "game/content/public/LabelDownload.h"

namespace corvane::content {

/// Serves `DownloadAssetForcefullySignal`, one request at a time, behind the download popup.
class ForceDownloadController : public SceneSingleton<ForceDownloadController> {
    COMPONENT(ForceDownloadController, SceneSingleton, lingerSeconds)

public:
    /// In percent.
    float DownloadProgress() const { return progress; }
    std::string DownloadText() const { return requests.empty() ? "" : requests[0].downloadText; }
    bool IsPopupOpen() const { return isPopupOpen; }
    bool HasFailed() const { return !error.empty(); }

    void RetryDownload();
    /// The popup has closed: the caller hears how it ended.
    void OnPopupClosed();

private:
    void OnEnable() override { Subscribe(&ForceDownloadController::OnDownloadRequest); }
    void OnDownloadRequest(const DownloadAssetForcefullySignal& request);
    void CheckAndDownload();
    Routine Download(float delay);
    void OnDownloadProgress(const AddressablesDownloadAssetResponse& response);
    Routine CloseWhenSeen(int finishedAttempt);
    void Answer();

    float lingerSeconds = 0.5f;  ///< how long the empty bar and the full one are shown
    std::deque<DownloadAssetForcefullySignal> requests;
    float progress = 0;
    std::string error;
    int attempt = 0;
    bool isPopupOpen = false;
};

}  // namespace corvane::content
