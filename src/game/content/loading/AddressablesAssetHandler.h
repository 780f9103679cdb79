#pragma once

#include "game/content/loading/AssetLoad.h"

namespace corvane::content {

/// How an event reaches its content: the main asset of a label, and text from an address.
/// Each request is answered exactly once, unless it is cancelled.
class AddressablesAssetHandler : public Tracked {
public:
    /// The key of a label's main asset: "merge-event-data" has "Merge-Event-Data".
    static std::string GetSOKey(const std::string& label);

    /// Downloads the label and loads its main asset, which is kept as long as this handler.
    void GetAssetByAssetName(std::string label, Action<float> onDownloadProgress,
                             AssetLoad::Answer onComplete);

private:
    Routine DownloadAndLoad(std::string label, Action<float> onProgress, AssetLoad::Answer answer);

    std::map<std::string, Shared<AssetLoad>> loads;
};

}  // namespace corvane::content
