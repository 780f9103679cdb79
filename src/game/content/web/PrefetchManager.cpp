/*
 * Fetches a set of bundles through the `ResourceManager` and tracks those still outstanding. An
 * `Init` supplies the addresses, directly or from list files, and `StartPrefetching` then loads
 * them. Answers arrive in `OnBundle`, and the run ends in `ReportProgress` once `pending` is
 * empty.
 */
#include "game/content/web/PrefetchManager.h"

namespace corvane::content {

namespace {

struct PrefetchList {
    std::vector<std::string> BundleNames;
    FIELDS(BundleNames)
};

}  // namespace

bool PrefetchManager::Init(const std::vector<std::string>& prefetchFileList,
                           Action<bool> onListDone) {
    if (prefetchFileList.empty()) return false;
    Init({});
    state = PrefetchState::DataDownloading;
    const auto collect = [this](const ResourceEvent& file) {
        // A list that cannot be parsed adds no names.
        const auto names = TryFromJsonText<PrefetchList>(file.object.text).value_or(PrefetchList());
        bundles.insert(bundles.end(), names.BundleNames.begin(), names.BundleNames.end());
    };
    const auto finish = [=, this](const ResourceEvent& all) {
        if (all.event == ResourceLoadEvent::Progress) return;
        // This also runs after an error, so the names from the lists that could be read are kept.
        Init(bundles);
        onListDone(all.event == ResourceLoadEvent::Complete);
    };
    // Asking for each file here first puts `collect` ahead of the handler that `LoadAll` adds, so
    // the names are in `bundles` when `finish` runs.
    for (const std::string& url : prefetchFileList)
        ResourceManager::Me().Load(url, {this, collect});
    ResourceManager::Me().LoadAll(prefetchFileList, {this, finish});
    return true;
}

void PrefetchManager::Init(std::vector<std::string> assetsToLoad) {
    bundles = std::move(assetsToLoad);
    pending.clear();
    state = bundles.empty() ? PrefetchState::None : PrefetchState::WaitToBundleDownload;
}

bool PrefetchManager::StartPrefetching(Callbacks given) {
    if (state != PrefetchState::WaitToBundleDownload) return false;
    state = PrefetchState::BundleDownloading;
    callbacks = std::move(given);
    for (const std::string& url : bundles) {
        // A bundle that is skipped never enters `pending` and so counts as done.
        if (ResourceManager::Me().IsAssetLoaded(url)) continue;
        pending[url] = 0;
        RetryPendingAsset(url);
    }
    // If nothing had to be fetched, this call ends the run at once.
    ReportProgress();
    return true;
}

void PrefetchManager::RetryPendingAsset(const std::string& url) {
    if (pending.contains(url)) ResourceManager::Me().Load(url, {this, &PrefetchManager::OnBundle});
}

float PrefetchManager::Percentage() const {
    if (state < PrefetchState::BundleDownloading) return 0;
    // Four bundles with two pending at 0.5 and 0 give (2 + 0.5) / 4 = 0.625. The check above also
    // keeps an empty list from reaching the division.
    auto done = static_cast<float>(bundles.size() - pending.size());
    for (const auto& [url, progress] : pending) done += progress;
    return done / static_cast<float>(bundles.size());
}

void PrefetchManager::OnBundle(const ResourceEvent& answer) {
    // An answer may come after `Init` has cleared the list, or a second time after a retry; both
    // are dropped here.
    if (!pending.contains(answer.url)) return;
    // An error carries a progress of 0, so a failed bundle loses its partial share.
    pending[answer.url] = answer.progress;
    if (answer.event == ResourceLoadEvent::Error) callbacks.onPrefetchError(answer.url);
    if (answer.event == ResourceLoadEvent::Complete) {
        pending.erase(answer.url);
        callbacks.onBundleDownload(answer.url);
    }
    ReportProgress();
}

void PrefetchManager::ReportProgress() {
    callbacks.onPrefetchProgress();
    if (!pending.empty()) return;
    state = PrefetchState::Done;
    // The callbacks are moved out before the call, so `onPrefetchDone` can set up and start the
    // next run without its new callbacks being cleared.
    std::exchange(callbacks, {}).onPrefetchDone();
}

}  // namespace corvane::content
