#pragma once

#include <map>
#include <string>

#include "game/core/services/Singleton.h"

namespace corvane::persistence {

/// The version with which each module began this run, so that loading it again does not switch it.
class LoadedVersionTracker : public core::Singleton<LoadedVersionTracker> {
public:
    /// Empty if there is none.
    std::string GetLoadedVersion(const std::string& key) const;
    /// The first version recorded for a key stays.
    void AddLoadedVersion(const std::string& key, const std::string& version);

private:
    std::map<std::string, std::string> moduleToLoadedVersionMap;
};

}  // namespace corvane::persistence
