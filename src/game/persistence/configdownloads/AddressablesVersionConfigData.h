#pragma once

#include "game/core/Core.h"
#include "game/persistence/configdownloads/VersionFirebaseData.h"

namespace corvane::persistence {

/// The wanted version of the downloadable content. Each app version has a remote key of its own.
class AddressablesVersionData : public VersionFirebaseData {
    ASSET(AddressablesVersionData, VersionFirebaseData)

    void OnEnable() override;
};

/// Remembers on the device which content version was announced; it counts from the next launch.
class AddressablesVersionConfigData : public Singleton<AddressablesVersionConfigData> {
public:
    AddressablesVersionConfigData();

    static std::string GetVersion() { return Me().currentVersion; }

private:
    void OnVersionDataUpdated();

    Ref<AddressablesVersionData> firebaseData;
    std::string currentVersion;
};

}  // namespace corvane::persistence
