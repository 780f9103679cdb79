#pragma once

#include "game/content/library/AsyncOperation.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::content {

/// The remote settings of each tag of downloads.
class DownloadConfig : public persistence::FirebaseAsset {
    ASSET(DownloadConfig, FirebaseAsset, list, maxParallelDownloads)

public:
    struct DownloadInfo {
        std::string tag;
        int timeOutDuration = 0;
        int priority = -1;
        bool cacheToDisk = false;
        bool loadFromDiskIfExists = false;
        UnloadMode unloadMode = UnloadMode::None;
        FIELDS(tag, timeOutDuration, priority, cacheToDisk, loadFromDiskIfExists, unloadMode)
    };

    void SetProperties(const std::string& tag, AsyncOperation& operation);

private:
    /// Spreads the loads of one priority over slots, so that only some run at once.
    int GetInternalPriority(int priority);

    std::vector<DownloadInfo> list;
    int maxParallelDownloads = 3;
    std::map<int, int> loadsByPriority;
};

}  // namespace corvane::content
