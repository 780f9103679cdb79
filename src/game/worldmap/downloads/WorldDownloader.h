#pragma once

#include "game/content/public/LabelDownload.h"
#include "game/persistence/worldmap/WorldMapData.h"

namespace corvane::worldmap {

/// Fetches a world's content: in the background, or behind a blocking popup.
class WorldDownloader : public Component {
    COMPONENT(WorldDownloader, Component, worldMapData)

public:
    static bool IsDownloadNeeded(unsigned worldId);

    /// In the background; ignored while another world is on its way.
    void DownloadWorld(unsigned worldId);
    /// Behind the blocking popup, after any background download. Offline it says so, and then
    /// keeps trying for as long as the map is shown.
    void ForceDownloadRestaurant(unsigned worldId, Action<> onDownloaded);
    bool IsDownloadingWorld() const { return runningWorld != 0; }

private:
    void OnResponse(const content::AddressablesDownloadAssetResponse& response);
    Routine Force(unsigned worldId, Action<> onDownloaded);

    Ref<WorldMapDataSO> worldMapData;
    unsigned runningWorld = 0;
    RoutineHandle forcing;
};

}  // namespace corvane::worldmap
