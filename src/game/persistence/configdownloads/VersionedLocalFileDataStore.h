#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/persistence/store/LocalFileDataStore.h"

namespace corvane::persistence {

/// The downloaded files of one module or sub-module, in a folder per version. A text that is not a
/// dotted version touches no file.
class VersionedLocalFileDataStore {
public:
    /// Throws if the sub-module would lead out of the module's folder.
    VersionedLocalFileDataStore(const std::string& basePath, std::string subModule);

    /// Empty if there is none.
    std::string GetLatestVersion() const;
    bool HasVersion(const std::string& version, const std::string& key) const;
    std::optional<std::string> GetKeysRawData(const std::string& version,
                                              const std::string& key) const;
    bool WriteData(const std::string& version, const std::string& key,
                   const std::string& value) const;
    void ClearVersionData(const std::string& version) const;
    void ClearAllExceptVersions(const std::vector<std::string>& versions) const;

private:
    std::vector<std::string> Versions() const;

    LocalFileDataStore files;
    std::string prefix;
};

}  // namespace corvane::persistence
