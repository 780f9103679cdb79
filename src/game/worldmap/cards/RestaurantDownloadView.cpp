/*
 * Starts the download of one card's restaurant and shows how it goes. Follow fills a tracker with
 * the restaurant's numbers and this view's callbacks, and both Refresh and StartDownload send out
 * that same tracker. The callbacks then drive the text, the bar and the two flags that help decide
 * whether the badge is offered. Follow has to run first, since the tracker is null until then.
 */
#include "game/worldmap/cards/RestaurantDownloadView.h"

#include "game/core/network/NetworkUtility.h"
#include "game/core/signals/PopupSignals.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/UI.h"

namespace corvane::worldmap {

REGISTER(RestaurantDownloadView);

namespace {

/// It comes with the game.
constexpr unsigned kFirstRestaurantId = 1;

}  // namespace

void RestaurantDownloadView::Follow(Place restaurant) {
    place = restaurant;
    tracker = MakeShared<content::RestaurantDownloadTracker>();
    tracker->worldId = place.world;
    tracker->restaurantId = place.position;
    tracker->onDownloadStartEvent = {this, &RestaurantDownloadView::OnStarted};
    tracker->onSetProgressEvent = {this, &RestaurantDownloadView::OnProgress};
    tracker->onDownloadCompleteEvent = {this, &RestaurantDownloadView::OnComplete};
    tracker->onInternetFailure = {this, [this] { loaderText->SetKey("MapNoInternet"); }};
    ui::HearTaps(*this, {this, &RestaurantDownloadView::OnTap});
    Refresh();
}

void RestaurantDownloadView::Refresh() {
    UpdateDownloadIcon();
    if (place == Place::LastUnlocked()) Fire(content::StartRestaurantDownloadingSignal{tracker});
}

void RestaurantDownloadView::UpdateDownloadIcon() {
    // The furthest restaurant needs no badge while there is a connection, but a failed download
    // brings the badge back so that the player can try again.
    const bool comesByItself =
        place == Place::LastUnlocked() && !hasFailed && NetworkUtility::HasInternetConnectivity();
    btnDownload->SetActive(!place.IsDownloaded() && !isDownloading && !comesByItself &&
                           !place.IsLocked() && place.Id() != kFirstRestaurantId);
}

void RestaurantDownloadView::OnTap(Ref<ui::UIWidget> widget) {
    if (widget->Is(btnDownload)) OnDownloadRequested();
}

void RestaurantDownloadView::OnDownloadRequested() {
    // A tap on the badge counts only on the card of the current restaurant.
    if (place != Place::Current()) return;
    if (!NetworkUtility::IsInternetConnection()) {
        StartRoutine(TellOfNoConnection());
        return;
    }
    if (NetworkUtility::HasInternetConnectivity()) return StartDownload();
    // The probe may be some seconds behind, and a tap deserves an answer: it asks again now.
    const auto network = NetworkUtility::Instance();
    if (!network) return;
    network->ForceCheckIfConnectedToInternetAndCallback(
        {this, &RestaurantDownloadView::OnTapProbed});
}

// The answer may come late, when another restaurant is current or the download is already under
// way, so both are checked again.
void RestaurantDownloadView::OnTapProbed(bool isOnline) {
    if (!isOnline) {
        StartRoutine(TellOfNoConnection());
    } else if (place == Place::Current() && !isDownloading) {
        StartDownload();
    }
}

void RestaurantDownloadView::StartDownload() {
    btnDownload->SetActive(false);
    Fire(content::StartRestaurantDownloadingSignal{tracker});
}

Routine RestaurantDownloadView::TellOfNoConnection() {
    // The popup waits until the map state allows it.
    co_await Until([] { return flow::WorldMapStateManager::Instance()->showNoInternetPopup; });
    Fire<core::OpenNoInternetPopup>();
}

void RestaurantDownloadView::OnStarted() {
    isDownloading = true;
    btnDownload->SetActive(false);
    loaderText->SetKey("MapDownloading");
    downloadProgressUI->SetValue(0);
    downloadProgressUI->SetActive(true);
}

void RestaurantDownloadView::OnProgress(float progress) {
    loaderText->SetKey("MapDownloading");
    // The two ends are skipped: 0.4 moves the bar, while 0 and 1 leave it where it was.
    if (progress > 0 && progress < 1) downloadProgressUI->SetValue(progress);
}

void RestaurantDownloadView::OnComplete(bool isDone) {
    // Both flags must be set before UpdateDownloadIcon, which reads them to decide on the badge.
    isDownloading = false;
    hasFailed = !isDone;
    downloadProgressUI->SetActive(false);
    UpdateDownloadIcon();
    // The narrative check is left out unless the map is idle.
    if (const auto map = flow::WorldMapStateManager::Instance(); map && map->IsIdle()) {
        map->CheckForNarrative();
    }
}

}  // namespace corvane::worldmap
