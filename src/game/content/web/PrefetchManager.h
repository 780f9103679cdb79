#pragma once

#include "game/content/web/ResourceManager.h"

namespace corvane::content {

/// Brings a set of bundles onto the device ahead of need. A bundle that fails stays pending until
/// it is retried.
class PrefetchManager : public core::Singleton<PrefetchManager> {
public:
    MEMBER_ENUM(PrefetchState, None, DataDownloading, WaitToBundleDownload, BundleDownloading,
                Done = 5);

    struct Callbacks {
        Action<> onPrefetchDone;
        Action<> onPrefetchProgress;
        Action<const std::string&> onPrefetchError;
        Action<const std::string&> onBundleDownload;
    };

    /// Collects the "BundleNames" of these list files, and answers whether all could be read.
    bool Init(const std::vector<std::string>& prefetchFileList, Action<bool> onListDone);
    void Init(std::vector<std::string> assetsToLoad);
    /// False unless there are bundles waiting to be fetched.
    bool StartPrefetching(Callbacks callbacks);
    void RetryPendingAsset(const std::string& url);

    PrefetchState State() const { return state; }
    /// From 0 to 1.
    float Percentage() const;

private:
    void OnBundle(const ResourceEvent& answer);
    void ReportProgress();

    PrefetchState state = PrefetchState::None;
    std::vector<std::string> bundles;
    std::map<std::string, float> pending;
    Callbacks callbacks;
};

}  // namespace corvane::content
