/*
 * Keeps downloaded files as [<sub-module>/]<version>/<key> below one folder, and finds, reads,
 * writes and deletes them by version. The constructor settles the prefix for the sub-module, and
 * the other methods build their paths on it. A version text has to pass IsVersion before it
 * becomes part of a path.
 */
#include "game/persistence/configdownloads/VersionedLocalFileDataStore.h"

#include <algorithm>
#include <filesystem>

#include "engine/support/Files.h"
#include "engine/support/Log.h"
#include "game/persistence/configdownloads/DottedVersion.h"

namespace corvane::persistence {
namespace {

bool IsVersion(const std::string& text) { return DottedVersion::TryParse(text).has_value(); }

}  // namespace

VersionedLocalFileDataStore::VersionedLocalFileDataStore(const std::string& basePath,
                                                         std::string subModule)
    : files(basePath + "/config") {
    // "/shop" becomes "shop". A text of slashes alone becomes empty, since npos makes erase take
    // everything, and the prefix then stays empty.
    subModule.erase(0, subModule.find_first_not_of('/'));
    if (subModule.empty()) return;
    // This has to come before the prefix is set, because ClearVersionData deletes folders below
    // it.
    if (!engine::SafeJoin(files.Folder(), subModule)) {
        throw std::invalid_argument("The sub-module " + subModule + " leads out of its module");
    }
    prefix = subModule + "/";
}

std::string VersionedLocalFileDataStore::GetLatestVersion() const {
    const auto versions = Versions();
    // Compares parsed numbers, not text, so 1.10 beats 1.9.
    return versions.empty() ? "" : std::ranges::max(versions, {}, &DottedVersion::TryParse);
}

bool VersionedLocalFileDataStore::HasVersion(const std::string& version,
                                             const std::string& key) const {
    return IsVersion(version) && files.HasData(prefix + version + "/" + key);
}

std::optional<std::string> VersionedLocalFileDataStore::GetKeysRawData(
    const std::string& version, const std::string& key) const {
    if (!HasVersion(version, key)) return std::nullopt;
    const auto raw = files.GetKeysRawData(prefix + version + "/" + key);
    return raw ? std::optional(raw->text) : std::nullopt;
}

bool VersionedLocalFileDataStore::WriteData(const std::string& version, const std::string& key,
                                            const std::string& value) const {
    return IsVersion(version) && files.WriteData(prefix + version + "/" + key, value);
}

void VersionedLocalFileDataStore::ClearVersionData(const std::string& version) const {
    // Without this check, an empty version would name the folder that holds all the versions, and
    // the call below would remove it.
    if (!IsVersion(version)) return;
    const std::string folder = files.Folder() + "/" + prefix + version;
    engine::Log::Info("VersionedLocalFileDataStore", "Deleting - " + folder);
    engine::RemovePath(folder);
}

void VersionedLocalFileDataStore::ClearAllExceptVersions(
    const std::vector<std::string>& versions) const {
    // Versions returns a finished list, so deleting during the loop is no problem. An empty
    // argument deletes every version.
    for (const std::string& version : Versions()) {
        if (std::ranges::count(versions, version) == 0) ClearVersionData(version);
    }
}

// The other folders are sub-modules, which have versions of their own.
std::vector<std::string> VersionedLocalFileDataStore::Versions() const {
    std::vector<std::string> versions;
    std::error_code error;
    // Given an error code, the constructor does not throw for a missing folder but yields an end
    // iterator, so the list is empty.
    for (const auto& entry :
         std::filesystem::directory_iterator(files.Folder() + "/" + prefix, error)) {
        const std::string name = entry.path().filename();
        if (IsVersion(name)) versions.push_back(name);
    }
    return versions;
}

}  // namespace corvane::persistence
