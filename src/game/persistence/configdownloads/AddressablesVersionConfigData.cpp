/*
 * Keeps one marker per announced content version in a store of its own for the app version, and
 * settles which version this run uses. The constructor takes the latest marker, or the shipped
 * version if there is none; later announcements only write markers and leave `currentVersion`
 * alone.
 */
#include "game/persistence/configdownloads/AddressablesVersionConfigData.h"

#include "engine/support/Paths.h"
#include "game/persistence/configdownloads/VersionedLocalFileDataStore.h"
#include "game/persistence/entry/GameModule.h"
#include "platform/device/Device.h"

namespace corvane::persistence {

REGISTER(AddressablesVersionData);

namespace {

constexpr const char* kMarkerFile = "version";

VersionedLocalFileDataStore Markers() {
    return {Paths::Data() + "/Addressables", std::string("/") + platform::Device::kAppVersion};
}

const GameModule module({.name = "ContentVersion",
                         .forceResolve = [] { AddressablesVersionConfigData::Me(); }});

}  // namespace

void AddressablesVersionData::OnEnable() {
    // App version 1.4.2 adds "_1_4_2". The key must be complete before the base class's OnEnable
    // runs.
    key += "_" + Replace(platform::Device::kAppVersion, ".", "_");
    VersionFirebaseData::OnEnable();
}

AddressablesVersionConfigData::AddressablesVersionConfigData()
    : firebaseData(Resources::Only<AddressablesVersionData>()),
      currentVersion(Markers().GetLatestVersion()) {
    if (currentVersion.empty()) {
        currentVersion = firebaseData->resourcesVersionStr;
        Markers().WriteData(currentVersion, kMarkerFile, currentVersion);
    }
    // Subscribed before the fetch, so that an update raised during that call is heard.
    firebaseData->updated.Add(this, &AddressablesVersionConfigData::OnVersionDataUpdated);
    firebaseData->OnFirebaseDataFetched();
}

void AddressablesVersionConfigData::OnVersionDataUpdated() {
    const std::string& wanted = firebaseData->versionStr;
    const auto markers = Markers();
    // Older markers go only once the new one is written, and the running version's stays with it.
    if (!markers.HasVersion(wanted, kMarkerFile) &&
        markers.WriteData(wanted, kMarkerFile, wanted)) {
        markers.ClearAllExceptVersions({wanted, currentVersion});
    }
}

}  // namespace corvane::persistence
