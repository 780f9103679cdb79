#pragma once

#include <string>

#include "game/core/Core.h"

namespace corvane::content {

struct AddressablesDownloadAssetResponse {
    bool IsFinal() const { return IsDownloaded || !ErrorMessage.empty(); }

    std::string Key;
    bool IsDownloaded = false;
    std::string ErrorMessage;
    float Progress = 0;  ///< in percent
};

/// Brings a label onto the device. The callback hears of every ten points of progress and then of
/// the outcome, never inside this call. Callers of one label share one download.
RoutineHandle DownloadAddressableAsset(std::string label,
                                       Action<const AddressablesDownloadAssetResponse&> callback);

}  // namespace corvane::content
