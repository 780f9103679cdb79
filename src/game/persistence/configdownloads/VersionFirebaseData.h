#pragma once

#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::persistence {

/// The version of something that the live team wants installed.
class VersionFirebaseData : public FirebaseAsset {
    ASSET(VersionFirebaseData, FirebaseAsset, versionStr, resourcesVersionStr, AllowLowerVersion)

public:
    /// Negative if the wanted version is the lower one; positive if `version` is not a version.
    int CompareTo(const std::string& version) const;
    /// Whether the wanted version should replace `current`.
    bool IsNewerVersion(const std::string& current) const;

    std::string versionStr = "0.0";
    std::string resourcesVersionStr = "0.0";  ///< of the copy that ships with the game
    bool AllowLowerVersion = true;
    /// After a remote value was applied.
    Event<> updated;

protected:
    void OnUpdatedValues() override { updated(); }
    bool AreValuesUsable() const override;
};

}  // namespace corvane::persistence
