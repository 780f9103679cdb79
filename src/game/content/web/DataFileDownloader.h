#pragma once

#include "game/core/Core.h"

namespace corvane::content {

/// Fetches a file into the cache folder, after the files asked for before it. Callers of one
/// address share a download.
void DownloadFile(const std::string& name, const std::string& url, Action<float> progress,
                  Action<bool> onDone);

/// `New` must be downloaded, `Old` is current on the device, and `Local` was replaced by the copy
/// that came with the game.
ENUM(AssetCacheType, New, Old, Local);

/// The number of a version such as "V_1.5"; 0 if it has none.
double GetVersionNo(const std::string& version);
AssetCacheType GetAssetCacheType(const std::string& name, const std::string& localVersionNo,
                                 const std::string& cloudVersionNo,
                                 const std::string& currentVersionNo);

/// Keeps one versioned data file, such as "AchivementsData" or "CityLevelData0", on the device.
class DataFileDownloader : public Component {
    COMPONENT(DataFileDownloader, Component, fileName, storagePath, packagedVersion, cloudVersion,
              currentVersion)

    void Start() override;

    std::string fileName;
    std::string storagePath;  ///< "{0}" stands for the current version
    std::string packagedVersion = "V_0.1";
    std::string cloudVersion = "V_0.1";
    std::string currentVersion = "V_0.1";
};

}  // namespace corvane::content
