#pragma once

#include "game/content/library/Content.h"
#include "game/core/services/Singleton.h"

namespace corvane::content {

ENUM(ResourceLoadEvent, None, Progress, Complete, Error);
/// Whether text is kept in the file cache, and whether that is tried after or before the network.
ENUM(ResourceLoadingMode, Default, DownloadFirst, CheckInCacheFirst);

struct ResourceEvent {
    std::string url;
    ResourceLoadEvent event = ResourceLoadEvent::None;
    float progress = 0;
    Content object;
};
using ResourceEventhandler = Action<const ResourceEvent&>;

/// What a manifest knows of a bundle.
struct CustomManifest {
    std::string AssetPath;  ///< matches every address that contains it
    std::vector<std::string> Dependencies;
    std::string Hash;
    FIELDS(AssetPath, Dependencies, Hash)
};

/// Resources by address, counted: text, pictures, sounds, and bundles with what they depend on.
/// Each request hears of progress and then of one outcome, on a later frame.
class ResourceManager : public core::Singleton<ResourceManager> {
public:
    /// By the extension; an address without one is a bundle.
    static std::optional<ContentKind> GetResourceType(std::string_view url);

    /// With `downloadOnly`, nothing is kept in memory afterwards.
    void Load(const std::string& url, ResourceEventhandler callback,
              ResourceLoadingMode mode = ResourceLoadingMode::Default, bool downloadOnly = false);
    /// Loads a list as one unit; it ends with `Error` if any of it did.
    void LoadAll(std::vector<std::string> urls, ResourceEventhandler callback,
                 ResourceLoadingMode mode = ResourceLoadingMode::Default);
    /// Gives up one reference. True if that released it, and with it its dependencies.
    bool Unload(const std::string& url, bool force = false);
    void UnloadAllAssets();

    /// Known, whether or not it is still loading.
    bool IsAssetLoaded(const std::string& url) const { return resources.contains(url); }

    /// Bundles whose "manifest.json" (a list of `CustomManifest`) is read before any other bundle.
    void SetManifestList(std::vector<std::string> urls) { manifestUrls = std::move(urls); }
    /// Direct and indirect ones, each once.
    std::vector<std::string> GetDependencies(const std::string& url) const;

    std::vector<CustomManifest> CustomManifestList;
    int MaxParallelDownload = 50;  ///< 0 for no limit

private:
    struct Resource {
        std::string url;
        ResourceLoadingMode mode{};
        bool downloadOnly = false;
        int refCount = 0;
        bool isLoading = true;
        std::optional<Content> object;
        std::vector<ResourceEventhandler> handlers;
        std::vector<std::string> dependencies;
    };

    Routine Run(Shared<Resource> resource);
    Routine LoadManifests();
    Routine Download(Shared<Resource> resource, ContentKind kind);
    Routine AwaitAll(std::vector<std::string> urls, ResourceEventhandler callback,
                     ResourceLoadingMode mode);
    const CustomManifest* ManifestOf(const std::string& url) const;

    std::map<std::string, Shared<Resource>> resources;
    std::vector<std::string> manifestUrls;
    RoutineHandle loadingManifests;
    int currentDownloadCount = 0;
};

}  // namespace corvane::content
