#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/public/DownloadSignals.h"
#include "game/persistence/worldmap/MapProgress.h"

namespace corvane::ui {
class UIWidget;
}

namespace corvane::worldmap {

/// A card's download badge and progress bar.
class RestaurantDownloadView : public Component {
    COMPONENT(RestaurantDownloadView, Component, btnDownload, downloadProgressUI, loaderText)

public:
    void Follow(Place restaurant);
    /// Offers the badge if it is needed. The furthest restaurant downloads by itself.
    void Refresh();

private:
    void UpdateDownloadIcon();
    void OnTap(Ref<ui::UIWidget> widget);
    void OnDownloadRequested();
    void OnTapProbed(bool isOnline);
    void StartDownload();
    Routine TellOfNoConnection();
    void OnStarted();
    void OnProgress(float progress);
    void OnComplete(bool isDone);

    Ref<Button> btnDownload;
    Ref<Slider> downloadProgressUI;
    Ref<Text> loaderText;
    Place place;
    Shared<content::RestaurantDownloadTracker> tracker;
    bool isDownloading = false;
    bool hasFailed = false;
};

}  // namespace corvane::worldmap
