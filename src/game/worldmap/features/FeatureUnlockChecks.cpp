/*
 * Keeps a table from feature to unlock test, filled by FeatureUnlockCheck objects as they are
 * constructed.
 */
#include <map>

#include "game/core/Core.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::worldmap {
namespace {

std::map<FeatureType, bool (*)()>& Checks() {
    // Built on first use, so checks defined as static objects elsewhere can register whatever the
    // order of initialisation.
    static std::map<FeatureType, bool (*)()> checks;
    return checks;
}

}  // namespace

bool IsFeatureUnlocked(FeatureType feature) {
    if (feature == FeatureType::Common) return true;
    const auto check = Checks().find(feature);
    if (check != Checks().end()) return check->second();
    Log::Error("FeatureUnlock", Format("Feature unlock data not found for {0}", EnumName(feature)));
    return false;
}

FeatureUnlockCheck::FeatureUnlockCheck(FeatureType feature, bool (*isUnlocked)()) {
    // emplace keeps the first check if a feature registers twice.
    Checks().emplace(feature, isUnlocked);
}

}  // namespace corvane::worldmap
