/*
 * Keeps one version per key in memory for the run, and refuses an empty key with an exception.
 */
#include "game/persistence/configdownloads/LoadedVersionTracker.h"

#include <stdexcept>

namespace corvane::persistence {
namespace {

void RequireKey(const std::string& key) {
    if (!key.empty()) return;
    throw std::invalid_argument(
        "The module is null or empty. Please check the Config Data asset for it.");
}

}  // namespace

std::string LoadedVersionTracker::GetLoadedVersion(const std::string& key) const {
    RequireKey(key);
    const auto found = moduleToLoadedVersionMap.find(key);
    return found == moduleToLoadedVersionMap.end() ? "" : found->second;
}

void LoadedVersionTracker::AddLoadedVersion(const std::string& key, const std::string& version) {
    RequireKey(key);
    // emplace leaves an existing entry alone: after 1.2, adding 1.3 changes nothing. An empty
    // version is not stored, so it cannot block a real one.
    if (!version.empty()) moduleToLoadedVersionMap.emplace(key, version);
}

}  // namespace corvane::persistence
