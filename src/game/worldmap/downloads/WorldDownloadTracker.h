#pragma once

#include "engine/reflect/Enum.h"

namespace corvane::worldmap {

ENUM(DownloadStatus, Starting, Progressing, Complete, Failed);

/// How far one world's download has come.
struct WorldDownloadTracker {
    bool IsRunning() const {
        return status == DownloadStatus::Starting || status == DownloadStatus::Progressing;
    }

    unsigned worldId = 0;
    DownloadStatus status = DownloadStatus::Starting;
    float progress = 0;  ///< from 0 to 1
};

/// On the bus after each change.
struct WorldDownloadTrackerSignal {
    WorldDownloadTracker tracker;
};

}  // namespace corvane::worldmap
