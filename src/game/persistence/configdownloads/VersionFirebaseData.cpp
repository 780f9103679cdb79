/*
 * Compares the wanted version with another number by number, and decides from that whether to
 * replace it.
 */
#include "game/persistence/configdownloads/VersionFirebaseData.h"

#include "game/persistence/configdownloads/DottedVersion.h"

namespace corvane::persistence {

REGISTER(VersionFirebaseData);

int VersionFirebaseData::CompareTo(const std::string& version) const {
    const auto other = DottedVersion::TryParse(version);
    if (!other) {
        Log::Warning("Versioning", "Failed to parse " + version);
        return 1;
    }
    const auto wanted = DottedVersion::TryParse(versionStr);
    // These are optionals, and an empty one ranks below any version, so an empty versionStr gives
    // -1.
    return wanted < other ? -1 : wanted > other ? 1 : 0;
}

bool VersionFirebaseData::IsNewerVersion(const std::string& current) const {
    // CompareTo counts only when AllowLowerVersion is off; otherwise even an equal version passes.
    return AllowLowerVersion || current.empty() || CompareTo(current) > 0;
}

bool VersionFirebaseData::AreValuesUsable() const {
    return versionStr.empty() || DottedVersion::TryParse(versionStr);
}

}  // namespace corvane::persistence
