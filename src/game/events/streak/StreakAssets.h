#pragma once

// The streak's screens come in their own content bundle.

#include "game/core/Core.h"

namespace corvane::platform {
class BundleHold;
}

namespace corvane::streak {

/// Makes sure the bundle is on the device, with the download popup if it must be fetched.
void DownloadSEAssets(Action<> onComplete, Action<> onFail);
/// Holds the bundle, or null when it is not on the device.
std::shared_ptr<platform::BundleHold> HoldSEAssets();
/// Builds a template of the bundle under `parent`, which holds the bundle while it stands. Null,
/// and logged, when the bundle is not on the device or lacks it.
Ref<GameObject> GetLoadedSEAssets(const Template<>& screen, AnyObject parent);

}  // namespace corvane::streak
