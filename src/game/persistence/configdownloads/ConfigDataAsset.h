#pragma once

#include <optional>
#include <utility>

#include "game/persistence/configdownloads/Modules.h"
#include "game/persistence/configdownloads/VersionFirebaseData.h"

namespace corvane::persistence {

class VersionedLocalFileDataStore;

/// One JSON file of configuration that the live team can publish in versions. It reads as the
/// downloaded version when there is one, and else as the copy that ships in
/// `Configs/<module>/[<fileName>/]<module's file name>.json`.
///
/// Each `ContentRule` that names the module holds a download to what it holds the shipped copy to,
/// before the download replaces the one in use, and a version kept on the device before it is
/// first read at a launch. A rule reads the module through its assets as ever (`GetObject`, never
/// a feature's own cache of it), and while a version is on trial, that is what they serve.
class ConfigDataAsset : public Asset {
    ASSET(ConfigDataAsset, Asset, module, Optional(firebaseData), isSubModule, fileName)

public:
    const std::string& GetStringData();

    /// A downloaded version that does not fit `T` is dropped in favour of the shipped copy.
    template <class T>
    T GetObject() {
        T object{};
        GetObjectOverride(object);
        return object;
    }
    template <class T>
    void GetObjectOverride(T& object) {
        T trial{};
        ReadInto(*CodecOf<T>(), &trial, &object);
    }

    /// Runs `read` with `json` served as the one in use, as a version on trial is; then the one in
    /// use is back, and `Revision` has grown, so that whoever read the other reads it again.
    void WhileServing(const std::string& json, const std::function<void()>& read);

    /// Reads the wanted version again and downloads it if it is missing. `done` runs exactly
    /// once, whatever the outcome, and at once if there is nothing to wait for.
    void ExternalInitialize(Action<> done = {});
    /// Grows each time a download replaces the JSON.
    int Revision() const;
    /// Whether the live team offers a version that should replace the one in use.
    bool IsNewerVersion() const;

    Modules module = Modules::NONE;
    /// Left out, it is the asset named "<module>Version".
    Ref<VersionFirebaseData> firebaseData;
    bool isSubModule = false;
    std::string fileName;
    /// After a download replaced the JSON.
    Event<> OnConfigDataAssetUpdated;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Check(ContentReport& report) override;
    virtual std::string ResolveVersion() const;
    /// The version that this module began the run with, or else the newest on the device.
    std::string KnownVersion() const;

private:
    void ReadInto(const Codec& codec, void* trial, void* object);
    void OnVersionDataUpdated();
    void Download(const std::string& version);
    /// False, and logged, if the download breaks a rule of the shipped copy.
    bool Accept(const std::string& version, const std::string& json);
    /// The kept version's text, if it is whole and keeps the module's rules; a version that does
    /// not is dropped, and the one before it, or else the shipped copy, read in its place.
    std::optional<std::string> KeptCopy();
    /// Why the download cannot stand in for the one in use, or empty; `byRules` tells whether
    /// only its module's rules refused it.
    std::string Trial(const std::string& json, bool& byRules);
    /// Tries once more the downloads of `module` that its rules refused while another of its files
    /// was still the old one: the files of a module come apart, and may name each other.
    static void TryHeldBack(Modules module);
    void OnDownloadFailed(const std::string& version, const std::string& url,
                          const std::string& error);
    void OnNetworkStatusChanged(bool hasConnection);
    void ReportLoaded();
    std::string Url(const std::string& version) const;
    std::string ShippedPath() const;
    std::string SubModule() const;
    std::string TrackerKey() const;
    VersionedLocalFileDataStore Cache() const;

    std::string configFileName;
    std::string jsonData;
    bool isShippedCopy = false;
    bool isOnTrial = false;
    int revision = 0;
    std::string currentVersion;
    std::string downloadingVersion;
    std::string versionToReDownload;
    /// A download of the wanted version that the module's rules refused, with its version.
    std::optional<std::pair<std::string, std::string>> heldBack;
    std::vector<Action<>> waiting;
};

/// A module that stays on the version it has until its record announces another.
class DynamicConfigDataAsset : public ConfigDataAsset {
    ASSET(DynamicConfigDataAsset, ConfigDataAsset)

    void OnEnable() override;
    std::string ResolveVersion() const override { return KnownVersion(); }
};

/// The module asset at this path as a `T`; a default `T` if there is none.
template <class T>
T LoadConfigFromResources(std::string_view path) {
    const auto asset = Resources::Load<ConfigDataAsset>(path);
    return asset ? asset->GetObject<T>() : T{};
}

}  // namespace corvane::persistence
