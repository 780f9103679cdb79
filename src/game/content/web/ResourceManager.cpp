/*
 * Loads resources by address and shares each entry among its callers. The first `Load` of an
 * address creates the entry and starts `Run`; later ones add a handler or, once it has loaded, get
 * a posted answer. `Run` settles manifests and dependencies for a bundle, tries the text cache
 * where the mode asks for it, and leaves the network to `Download`, which waits for a free slot.
 * Dependencies pass through `AwaitAll` back into `Load`, so a bundle holds references to them,
 * which `Unload` gives back.
 */
#include "game/content/web/ResourceManager.h"

#include "engine/support/Files.h"
#include "engine/support/Regex.h"
#include "game/content/library/AsyncOperation.h"

namespace corvane::content {

namespace {

constexpr int kMaxRetryAttempt = 3;
constexpr double kDownloadTimeOutInSec = 30;
constexpr const char* kManifestName = "manifest.json";

/// Cached text goes by the path and query of its address, whatever the host.
std::optional<std::string> TextCacheFile(const std::string& url) {
    // Strips an optional scheme and host and then the leading slashes, so "/data/a.json" and the
    // same path behind a host both give "data/a.json".
    return CacheFile(Regex::Replace(url, "^([a-zA-Z]+://[^/]*)?/*", ""));
}

std::optional<Content> CachedText(const std::string& url) {
    const auto file = TextCacheFile(url);
    const auto text = file ? ReadFile(*file) : std::nullopt;
    return text ? std::optional(Content{*text}) : std::nullopt;
}

ResourceEvent Outcome(const std::string& url, const std::optional<Content>& object) {
    if (!object) return {url, ResourceLoadEvent::Error};
    return {url, ResourceLoadEvent::Complete, 1, *object};
}

}  // namespace

std::optional<ContentKind> ResourceManager::GetResourceType(std::string_view url) {
    // Only the last segment is split, so a dot in a folder name does not make an extension.
    const std::vector<std::string> pieces = Split(ToLower(LastSegment(url)), '.');
    const std::string& extension = pieces.back();
    if (pieces.size() == 1) return ContentKind::AssetBundle;
    if (extension == "wav" || extension == "ogg") return ContentKind::Audio;
    if (extension == "png" || extension == "jpg") return ContentKind::Texture;
    if (extension == "json" || extension == "txt" || extension == "xml") return ContentKind::Text;
    return std::nullopt;
}

void ResourceManager::Load(const std::string& url, ResourceEventhandler callback,
                           ResourceLoadingMode mode, bool downloadOnly) {
    const bool isNew = !resources.contains(url);
    if (isNew) resources[url] = MakeShared<Resource>(url, mode, downloadOnly);
    const Shared<Resource> resource = resources[url];
    // Each request counts, even for an address already loaded, and needs its own `Unload`.
    ++resource->refCount;
    // The posted call holds the resource itself, so an `Unload` before the next frame does not
    // take the object from this caller.
    if (!resource->isLoading) return Frame::Post([=] { callback(Outcome(url, resource->object)); });
    resource->handlers.push_back(std::move(callback));
    if (isNew) RoutineRunner::Start(this, Run(resource));
}

Routine ResourceManager::Run(Shared<Resource> resource) {
    co_await NextFrame();
    const std::string& url = resource->url;
    const auto kind = GetResourceType(url);
    const bool isCached =
        kind == ContentKind::Text && resource->mode != ResourceLoadingMode::Default;
    bool mayDownload = kind.has_value();
    if (kind == ContentKind::AssetBundle) {
        // Bundles that start while manifests are being read wait for the same routine instead of
        // fetching them again.
        if (loadingManifests.IsDone())
            loadingManifests = RoutineRunner::Start(this, LoadManifests());
        co_await loadingManifests;
        resource->dependencies = GetDependencies(url);
        // Bundles that depend on each other do not wait for each other.
        std::erase_if(resource->dependencies, [&](const std::string& other) {
            // If "a" and "b" list each other, "b" drops "a" while "a" keeps "b", so "b" loads
            // first.
            return other < url && std::ranges::count(GetDependencies(other), url) > 0;
        });
        const ResourceEventhandler note = [&](const ResourceEvent& answer) {
            // The last event decides. Even a bundle without dependencies gets its `Complete` here,
            // and it still fails while a manifest remains unread.
            mayDownload = answer.event == ResourceLoadEvent::Complete && manifestUrls.empty();
        };
        co_await AwaitAll(resource->dependencies, note, ResourceLoadingMode::Default);
    }
    if (isCached && resource->mode == ResourceLoadingMode::CheckInCacheFirst) {
        resource->object = CachedText(url);
    }
    if (mayDownload && !resource->object) {
        co_await Download(resource, *kind);
        const auto file = isCached ? TextCacheFile(url) : std::nullopt;
        const auto& got = resource->object;
        if (file && got) WriteFile(*file, got->text);
        // In `DownloadFirst` mode the copy on disk is used only here, after the download has
        // failed.
        if (file && !resource->object) resource->object = CachedText(url);
    }
    resource->isLoading = false;
    // `Unload` refuses an entry that is still loading, so the flag is cleared first. Dropping a
    // failed entry lets the next `Load` try afresh; the handlers below still get their outcome
    // from the `resource` held here.
    if (!resource->object || resource->downloadOnly) Unload(url, true);
    for (const auto& handler : std::exchange(resource->handlers, {})) {
        handler(Outcome(url, resource->object));
    }
}

Routine ResourceManager::Download(Shared<Resource> resource, ContentKind kind) {
    // A bundle asks for a slot only after its dependencies have loaded, so bundles that wait for
    // others do not use up the limit.
    co_await Until(
        [this] { return MaxParallelDownload <= 0 || currentDownloadCount < MaxParallelDownload; });
    ++currentDownloadCount;
    const CustomManifest* manifest = ManifestOf(resource->url);
    auto operation = AsyncOperation::Get(kind, resource->url, manifest ? manifest->Hash : "");
    // There is no handler for failure: `object` stays empty, and the callers take that as the
    // error.
    operation.As(AsyncOperationScope::Transient)
        .Unload(UnloadMode::OnSceneChange)
        .RetryIfFails(kMaxRetryAttempt)
        .SetTimeOut(kDownloadTimeOutInSec)
        .Then([=](const Content& content) { resource->object = content; })
        .OnProgressUpdate([=](float progress) {
            // A handler may call `Load` for the same address, which adds to the list, so the loop
            // walks a copy.
            for (const auto& handler : std::vector(resource->handlers)) {
                handler({resource->url, ResourceLoadEvent::Progress, progress});
            }
        })
        .Create();
    co_await operation;
    --currentDownloadCount;
}

// A manifest that cannot be read stays listed: bundles fail, and the next one tries it again.
Routine ResourceManager::LoadManifests() {
    // The loop erases from `manifestUrls`, hence the copy.
    for (const std::string& url : std::vector(manifestUrls)) {
        // This resource is not entered in `resources` and skips `Run`, which would wait for the
        // manifests themselves.
        const auto bundle = MakeShared<Resource>(url);
        co_await Download(bundle, ContentKind::AssetBundle);
        const auto& got = bundle->object;
        const auto entries = TryFromJsonText<std::vector<CustomManifest>>(
            got ? got->bundle->files[kManifestName] : "");
        if (!entries) continue;
        CustomManifestList.insert(CustomManifestList.end(), entries->begin(), entries->end());
        std::erase(manifestUrls, url);
    }
}

void ResourceManager::LoadAll(std::vector<std::string> urls, ResourceEventhandler callback,
                              ResourceLoadingMode mode) {
    RoutineRunner::Start(this, AwaitAll(std::move(urls), std::move(callback), mode));
}

Routine ResourceManager::AwaitAll(std::vector<std::string> urls, ResourceEventhandler callback,
                                  ResourceLoadingMode mode) {
    // The handlers below refer to these locals. They stay valid because the routine does not end
    // before every item has answered, and a failed item counts as answered too.
    std::size_t answered = 0;
    bool hasFailed = false;
    for (const std::string& url : urls) {
        const auto onEvent = [&](const ResourceEvent& item) {
            if (item.event == ResourceLoadEvent::Progress) {
                // With three of five items answered and this one at 0.5, the list stands at 3.5 /
                // 5 = 0.7.
                return callback({"", item.event, (answered + item.progress) / urls.size()});
            }
            hasFailed |= item.event == ResourceLoadEvent::Error;
            ++answered;
        };
        Load(url, {this, onEvent}, mode);
    }
    // An empty list has nothing to wait for; this keeps its answer on a later frame as well.
    co_await NextFrame();
    co_await Until([&] { return answered == urls.size(); });
    callback({"", hasFailed ? ResourceLoadEvent::Error : ResourceLoadEvent::Complete, 1});
}

bool ResourceManager::Unload(const std::string& url, bool force) {
    if (!resources.contains(url)) return false;
    const Shared<Resource> resource = resources[url];
    resource->refCount = std::max(resource->refCount - 1, 0);
    // `force` overrides the remaining references but not a running load, which keeps its entry
    // although the count has dropped.
    if (resource->isLoading || (resource->refCount > 0 && !force)) return false;
    resources.erase(url);
    // The local `resource` keeps the list alive after the erase. Each dependency loses one
    // reference and goes only if no one else holds it.
    for (const std::string& dependency : resource->dependencies) Unload(dependency);
    return true;
}

void ResourceManager::UnloadAllAssets() {
    // Entries still loading stay listed, so new requests join the running load.
    std::erase_if(resources, [](const auto& entry) { return !entry.second->isLoading; });
}

const CustomManifest* ResourceManager::ManifestOf(const std::string& url) const {
    // The first matching entry wins. The pointer is into `CustomManifestList` and may dangle once
    // entries are added, so use it before waiting on anything.
    const auto entry = std::ranges::find_if(
        CustomManifestList, [&](const CustomManifest& it) { return Contains(url, it.AssetPath); });
    return entry == CustomManifestList.end() ? nullptr : &*entry;
}

std::vector<std::string> ResourceManager::GetDependencies(const std::string& url) const {
    // The address itself goes in first so that a cycle cannot add it again, and is removed at the
    // end. If "a" needs "b", and "b" needs "c" and "a", the list grows to a, b, c and the answer
    // is b, c.
    std::vector<std::string> found{url};
    for (std::size_t i = 0; i < found.size(); ++i) {
        const CustomManifest* manifest = ManifestOf(found[i]);
        if (!manifest) continue;
        for (const std::string& dependency : manifest->Dependencies) {
            if (std::ranges::count(found, dependency) == 0) found.push_back(dependency);
        }
    }
    found.erase(found.begin());
    return found;
}

}  // namespace corvane::content
