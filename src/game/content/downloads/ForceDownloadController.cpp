/*
 * Serves requests for content that must be downloaded, one at a time and in order of arrival. The
 * front of the queue is the request in service: CheckAndDownload opens the popup for it, or
 * answers at once if the content is there, and Answer removes it and posts the next.
 */
#include "game/content/downloads/ForceDownloadController.h"

#include "game/content/public/DownloadSignals.h"
#include "game/core/states/StateEvent.h"

namespace corvane::content {

const flow::Event kForceDownloadEvent{"ForceDownload"};

REGISTER(ForceDownloadController);

const flow::State kState{"Download"};

void ForceDownloadController::OnDownloadRequest(const DownloadAssetForcefullySignal& request) {
    requests.push_back(request);
    // Only the first request into an empty queue starts the work; Answer starts those behind it.
    if (requests.size() == 1) Frame::Post({this, &ForceDownloadController::CheckAndDownload});
}

void ForceDownloadController::CheckAndDownload() {
    if (IsDownloaded(requests.front().label)) return Answer();
    isPopupOpen = true;
    StartRoutine(Download(0));
    flow::Raise(*this, kForceDownloadEvent);
}

// With no network an attempt fails at once, which would look as if the tap had done nothing.
void ForceDownloadController::RetryDownload() { StartRoutine(Download(lingerSeconds)); }

Routine ForceDownloadController::Download(float delay) {
    // Cleared before the delay, so a retry drops the old failure at once.
    progress = 0;
    error.clear();
    // A retry or a closed popup raises the counter, and whatever an older attempt still delivers
    // is then ignored.
    const int mine = ++attempt;
    if (delay > 0) co_await RealSeconds(delay);
    if (mine != attempt) co_return;
    const auto onResponse = [this, mine](const AddressablesDownloadAssetResponse& response) {
        if (mine == attempt) OnDownloadProgress(response);
    };
    DownloadAddressableAsset(requests.front().label, {this, onResponse});
}

void ForceDownloadController::OnDownloadProgress(
    const AddressablesDownloadAssetResponse& response) {
    error = response.ErrorMessage;
    progress = HasFailed() ? 0 : response.Progress;
    if (response.IsDownloaded) StartRoutine(CloseWhenSeen(attempt));
}

Routine ForceDownloadController::CloseWhenSeen(int finishedAttempt) {
    co_await RealSeconds(lingerSeconds);
    // A popup still queued behind others is waited for, so that it is closed once it has become
    // active.
    co_await While([&] { return flow::IsStateQueued(kState) && !flow::IsStateActive(kState); });
    if (finishedAttempt != attempt) co_return;
    flow::Close(kState);
    OnPopupClosed();
}

void ForceDownloadController::OnPopupClosed() {
    // Lets one closing through, so the request is answered once even when both the state's exit
    // and CloseWhenSeen call this.
    if (!std::exchange(isPopupOpen, false)) return;
    ++attempt;
    Frame::Post({this, &ForceDownloadController::Answer});
}

void ForceDownloadController::Answer() {
    const DownloadAssetForcefullySignal request = std::move(requests.front());
    requests.pop_front();
    // Posted before the callbacks run: a request made inside one either joins a waiting queue or,
    // finding it empty, starts itself.
    if (!requests.empty()) Frame::Post({this, &ForceDownloadController::CheckAndDownload});
    // What is on the device decides the answer, not how the popup was closed.
    if (IsDownloaded(request.label)) {
        request.onComplete();
    } else {
        request.onFail(HasFailed() ? error : "The download was left");
    }
}

bool HasForceDownloadFailed() {
    const auto downloads = ForceDownloadController::Instance();
    return downloads && downloads->IsPopupOpen() && downloads->HasFailed();
}

}  // namespace corvane::content
