#include "platform/bundles/ContentBundles.h"

#include "engine/support/Archive.h"
#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "platform/storage/Storage.h"

namespace corvane::platform {

namespace {

constexpr const char* kCatalogPath = "bundles/catalog.json";
constexpr double kCatalogTimeout = 5;

struct CatalogEntry {
    std::string folder;
    std::int64_t size = 0;  ///< 0 for a label that is built in
    std::string hash;
    FIELDS(folder, size, hash)
};
using Catalog = std::map<std::string, CatalogEntry>;

/// The services' catalogue, and the installed one that it was an update of.
struct SavedCatalog {
    std::string installedHash;
    Catalog labels;
    FIELDS(installedHash, labels)
};

std::string HashOf(std::string_view bytes) { return ToHex(Sha256(bytes)); }
std::string SavedCatalogFile() { return Paths::Data() + "/bundles/catalog.json"; }

/// Named by a hash of the label, which may come from outside.
std::string FileOf(const std::string& label) {
    return Paths::Data() + "/bundles/" + HashOf(label).substr(0, 16) + ".bundle";
}

struct Library {
    Library() {
        const std::string installed =
            ReadFile(Paths::Baked() + "/storage/" + kCatalogPath).value_or("");
        installedHash = HashOf(installed);
        catalog = TryFromJsonText<Catalog>(installed);
        const auto saved = TryFromJsonText<SavedCatalog>(ReadFile(SavedCatalogFile()).value_or(""));
        if (saved && saved->installedHash == installedHash) catalog = saved->labels;
    }

    CatalogEntry EntryOf(const std::string& label) const {
        return catalog && catalog->contains(label) ? catalog->at(label) : CatalogEntry{};
    }

    std::string installedHash;
    std::optional<Catalog> catalog;
    std::map<std::string, std::string> hashesOnDevice;
    std::map<std::string, Shared<BundleDownload>> downloads;
    std::map<std::string, int> holds;
};

Library& TheLibrary() {
    static Library& library = *new Library;
    return library;
}

/// Keeps a fetched bundle, or says why not.
std::string Keep(const std::string& label, const std::string& hash, const HttpResponse& response) {
    if (!response.IsSuccess())
        return response.error.empty() ? "The download failed" : response.error;
    if (HashOf(response.body) != hash) return "The download is damaged";
    if (!WriteFile(FileOf(label), response.body)) return "The download cannot be saved";
    TheLibrary().hashesOnDevice[label] = hash;
    return {};
}

}  // namespace

float BundleDownload::Progress() const {
    return hasStarted ? request.Progress() : HasSucceeded() ? 1 : 0;
}

std::optional<std::int64_t> ContentBundles::MissingBytes(const std::string& label) {
    Library& library = TheLibrary();
    if (!library.catalog) return std::nullopt;
    const CatalogEntry entry = library.EntryOf(label);
    if (entry.size <= 0) return 0;
    const auto [known, isNew] = library.hashesOnDevice.try_emplace(label);
    if (isNew) known->second = HashOf(ReadFile(FileOf(label)).value_or(""));
    return known->second == entry.hash ? 0 : entry.size;
}

Shared<BundleDownload> ContentBundles::Download(const std::string& label) {
    Shared<BundleDownload>& slot = TheLibrary().downloads[label];
    if (slot && !slot->IsDone()) return slot;
    Shared<BundleDownload> download = slot = MakeShared<BundleDownload>();
    const auto missing = MissingBytes(label);
    if (missing.value_or(0) == 0) {
        if (!missing) download->error = "The content catalogue cannot be read";
        Frame::Post([download] { download->isDone = true; });
        return download;
    }
    const std::string hash = TheLibrary().EntryOf(label).hash;
    download->hasStarted = true;
    download->request =
        Storage::Download("bundles/" + hash + ".bundle", [=](const HttpResponse& response) {
            download->error = Keep(label, hash, response);
            download->isDone = true;
            TheLibrary().downloads.erase(label);
        });
    return download;
}

std::string ContentBundles::LabelOf(std::string_view contentPath) {
    for (const auto& [label, entry] : TheLibrary().catalog.value_or(Catalog())) {
        if (contentPath.starts_with(entry.folder + "/")) return label;
    }
    return {};
}

bool ContentBundles::Acquire(const std::string& label) {
    Library& library = TheLibrary();
    if (library.holds[label] == 0 && library.EntryOf(label).size > 0) {
        library.hashesOnDevice[label] = HashOf(ReadFile(FileOf(label)).value_or(""));
        if (!IsOnDevice(label) || !Archive::MountFile(label, FileOf(label))) return false;
    }
    ++library.holds[label];
    return true;
}

void ContentBundles::Release(const std::string& label) {
    int& holds = TheLibrary().holds[label];
    if (holds == 0 || --holds > 0) return;
    Archive::Unmount(label);
    const std::string folder = TheLibrary().EntryOf(label).folder;
    if (!folder.empty()) Resources::Unload(folder);
}

void ContentBundles::UpdateCatalog(Action<bool> done) {
    Http::Get(Storage::Url(kCatalogPath), kCatalogTimeout, [done](const HttpResponse& response) {
        Library& library = TheLibrary();
        const auto fetched = TryFromJsonText<Catalog>(response.IsSuccess() ? response.body : "");
        if (fetched && ToJson(fetched) != ToJson(library.catalog)) {
            library.catalog = fetched;
            WriteFile(SavedCatalogFile(),
                      ToJson(SavedCatalog{library.installedHash, *fetched}).Dump());
        }
        done(fetched.has_value());
    });
}

}  // namespace corvane::platform
