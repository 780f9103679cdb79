/*
 * Serves a module's JSON configuration from the copy kept on the device or, failing that, the
 * shipped one, and replaces it when a newer version arrives. OnEnable picks `currentVersion`; the
 * text is read into `jsonData` only when first asked for. A version update may lead to Download
 * and then Accept, which puts the text through Trial before it is cached and served. Trial serves
 * the candidate in place of the real text while the module's content rules run, so `jsonData`,
 * `isShippedCopy` and `isOnTrial` must change together.
 */
#include "game/persistence/configdownloads/ConfigDataAsset.h"

#include <set>

#include "engine/support/Boundary.h"
#include "engine/support/Paths.h"
#include "game/core/network/InternetChecker.h"
#include "game/core/signals/BootstrapAnalyticsSignal.h"
#include "game/persistence/configdownloads/AWSConfig.h"
#include "game/persistence/configdownloads/DottedVersion.h"
#include "game/persistence/configdownloads/LoadedVersionTracker.h"
#include "game/persistence/configdownloads/VersionedLocalFileDataStore.h"
#include "platform/http/Http.h"

namespace corvane::persistence {

REGISTER(ConfigDataAsset);
REGISTER(DynamicConfigDataAsset);

namespace {

constexpr const char* kTag = "Config download";
constexpr const char* kDownloadEvent = "local_data_update";
constexpr const char* kNoVersion = "0.0.0";
constexpr double kDownloadTimeoutSeconds = 20;

bool IsDocument(const std::string& text) {
    // A bare number or text may parse as JSON but is refused: only an object or an array will do.
    const auto json = Json::TryParse(text);
    return json && (json->IsObject() || json->IsArray());
}

/// Whether a value of the download is of another kind than the shipped copy's in the same place
/// (a list where there was a record, a text where there was a number): it would read as defaults.
/// What either leaves out, or leaves empty, is no difference.
bool IsOfAnotherShape(const Json& shipped, const Json& download) {
    if (shipped.IsNull() || download.IsNull()) return false;
    const auto kind = [](const Json& value) {
        return value.IsNumber()   ? 0
               : value.IsBool()   ? 1
               : value.IsString() ? 2
               : value.IsArray()  ? 3
                                  : 4;
    };
    if (kind(shipped) != kind(download)) return true;
    // The first shipped item stands for the whole list: with [{"b":1}] shipped,
    // [{"b":2},{"b":"x"}] differs at its second item, where a text (2) meets a number (0).
    if (shipped.IsArray()) {
        if (shipped.Items().empty()) return false;
        return std::ranges::any_of(download.Items(), [&](const Json& item) {
            return IsOfAnotherShape(shipped.Items().front(), item);
        });
    }
    if (!shipped.IsObject()) return false;
    return std::ranges::any_of(download.Members(), [&](const auto& member) {
        return IsOfAnotherShape(shipped[member.first], member.second);
    });
}

/// The assets whose download waits in `heldBack`.
std::set<ConfigDataAsset*>& Held() {
    // Holds plain pointers, so OnDisable must take an asset out before it goes away.
    static std::set<ConfigDataAsset*> held;
    return held;
}

}  // namespace

void ConfigDataAsset::OnEnable() {
    configFileName = AWSConfig::GetInstance()->GetModuleConfig(module).configFileName;
    // An asset with no version source set takes the one named after its module, the module's name
    // followed by "Version".
    if (!firebaseData)
        firebaseData = Resources::Load<VersionFirebaseData>(EnumName(module) + "Version");
    firebaseData->updated.Add(this, &ConfigDataAsset::OnVersionDataUpdated);
    currentVersion = ResolveVersion();
    if (currentVersion.empty()) currentVersion = kNoVersion;
}

// Start-up leaves these modules alone, so each asks for itself when it is first needed.
void DynamicConfigDataAsset::OnEnable() {
    // The base goes first: IsNewerVersion reads the `firebaseData` and `currentVersion` that it
    // sets.
    ConfigDataAsset::OnEnable();
    if (IsNewerVersion()) ExternalInitialize();
}

void ConfigDataAsset::OnDisable() {
    // Records the version in use for KnownVersion to read back, and releases callers still in
    // `waiting` rather than leave them without an answer.
    Held().erase(this);
    LoadedVersionTracker::Me().AddLoadedVersion(TrackerKey(), currentVersion);
    ReportLoaded();
}

void ConfigDataAsset::Check(ContentReport& report) {
    const auto path = ContentIndex::Find(ShippedPath(), ".json");
    report.Require(path && IsDocument(ContentIndex::Read(*path)),
                   "its shipped copy " + ShippedPath() + ".json is missing or is not JSON");
    // The store is built only to see whether its arguments are accepted; a refusal becomes a
    // problem in the report.
    try {
        Cache();
    } catch (const std::invalid_argument& error) {
        report.Require(false, error.what());
    }
}

std::string ConfigDataAsset::ResolveVersion() const {
    if (firebaseData->versionStr.empty()) return KnownVersion();
    const std::string latest = Cache().GetLatestVersion();
    // The announced version may be chosen before its file is on the device; OnVersionDataUpdated
    // then still downloads it.
    return firebaseData->IsNewerVersion(latest) ? firebaseData->versionStr : latest;
}

std::string ConfigDataAsset::KnownVersion() const {
    const std::string tracked = LoadedVersionTracker::Me().GetLoadedVersion(TrackerKey());
    return tracked.empty() ? Cache().GetLatestVersion() : tracked;
}

int ConfigDataAsset::Revision() const {
    // Asked by whoever keeps what it read, to know whether to read it again: that is reading too.
    ContentRule::Reading(EnumName(module));
    return revision;
}

bool ConfigDataAsset::IsNewerVersion() const {
    return firebaseData->IsNewerVersion(currentVersion);
}

const std::string& ConfigDataAsset::GetStringData() {
    ContentRule::Reading(EnumName(module));
    // During a trial this is the candidate's text, so the content rules read it by the same path
    // as everyone else.
    if (!jsonData.empty()) return jsonData;
    if (auto kept = KeptCopy()) return jsonData = std::move(*kept);
    const auto path = ContentIndex::Find(ShippedPath(), ".json");
    if (!path) throw ContentError({Path()}, "there is no " + ShippedPath() + ".json");
    // Tells ReadInto that there is no further copy to fall back to.
    isShippedCopy = true;
    return jsonData = ContentIndex::Read(*path);
}

std::optional<std::string> ConfigDataAsset::KeptCopy() {
    const VersionedLocalFileDataStore cache = Cache();
    // Each round returns a fit copy, gives up, or steps to a strictly lower version, so the loop
    // ends. If 1.3.0 is unfit and 1.2.0 is the latest left, 1.2.0 is tried next; if that fails too
    // and nothing lower is left, the caller turns to the shipped copy.
    for (;;) {
        auto kept = cache.GetKeysRawData(currentVersion, configFileName);
        if (!kept) return std::nullopt;
        bool byRules = false;
        // IsDocument comes first, as Trial parses the text outright. While Trial runs `jsonData`
        // is filled, so a rule that calls GetStringData gets the candidate and does not come back
        // here.
        const std::string why = IsDocument(*kept) ? Trial(*kept, byRules) : "it is not JSON";
        if (why.empty()) return kept;
        Log::Error(kTag, Format("{0} {1}, kept on the device, is dropped: {2}", Name(),
                                currentVersion, why));
        cache.ClearVersionData(currentVersion);
        // The version that it replaced, if the device still keeps it.
        const std::string before = cache.GetLatestVersion();
        const auto older = DottedVersion::TryParse(before);
        const auto dropped = DottedVersion::TryParse(currentVersion);
        if (!older || !dropped || *older >= *dropped) {
            currentVersion = firebaseData->resourcesVersionStr;
            return std::nullopt;
        }
        currentVersion = before;
    }
}

void ConfigDataAsset::ReadInto(const Codec& codec, void* trial, void* object) {
    // Must come before the test below: loading the text is what may set `isShippedCopy`.
    const Json json = Json::Parse(GetStringData());
    if (!isShippedCopy) {
        try {
            // A downloaded text is read into `trial` first, so that one failing half way leaves
            // `object` untouched.
            codec.read(trial, json, Reader{});
        } catch (const std::exception& error) {
            // On trial the fault is the candidate's, and Trial turns the error into a refusal.
            // Going on would clear the cached files of `currentVersion`, which is not the text
            // that failed.
            if (isOnTrial) throw;
            Log::Error(kTag, Format("{0} {1} is unfit: {2}", Name(), currentVersion, error.what()));
            Cache().ClearVersionData(currentVersion);
            currentVersion = firebaseData->resourcesVersionStr;
            // Emptied so that the nested call loads another copy. The shipped copy is read outside
            // the `try`, so its errors reach the caller.
            jsonData.clear();
            return ReadInto(codec, trial, object);
        }
    }
    codec.read(object, json, Reader{});
}

void ConfigDataAsset::ExternalInitialize(Action<> done) {
    // Queued before the fetch, which may start a download. If none is under way afterwards, the
    // callers hear at once; otherwise they wait for its end.
    waiting.push_back(std::move(done));
    firebaseData->OnFirebaseDataFetched();
    if (downloadingVersion.empty()) ReportLoaded();
}

void ConfigDataAsset::OnVersionDataUpdated() {
    const std::string wanted = firebaseData->versionStr;
    // Being equal to `currentVersion` is no reason to stop: ResolveVersion may have picked a
    // version whose file was never fetched.
    if (wanted.empty() || (wanted != currentVersion && !IsNewerVersion())) return;

    const bool isAtHand =
        wanted == firebaseData->resourcesVersionStr || Cache().HasVersion(wanted, configFileName);
    if (!isAtHand) return Download(wanted);
    // Once a text is loaded, the version must go on naming it, so one already at hand is switched
    // to only before the first read.
    if (jsonData.empty()) currentVersion = wanted;
}

void ConfigDataAsset::Download(const std::string& version) {
    // Only the answer for `downloadingVersion` counts: if 1.4.0 is asked for while 1.3.0 is under
    // way, the answer for 1.3.0 is dropped and 1.4.0's releases the waiting callers.
    if (version == downloadingVersion) return;
    downloadingVersion = version;
    const std::string url = Url(version);
    Log::Info(kTag, "Starting download from URL: " + url);

    const auto finish = [this, version, url](const platform::HttpResponse& response) {
        if (version != downloadingVersion) return;  // a later wish has overtaken it
        // Cleared before the callbacks run, since ExternalInitialize, if one calls it, holds its
        // caller back while this is set.
        downloadingVersion.clear();
        // Stays empty if handling the answer throws, and then no event is fired.
        std::vector<std::string> outcome;
        Guard(kTag, [&] {
            if (response.IsSuccess() && IsDocument(response.body)) {
                const bool isAccepted = Accept(version, response.body);
                outcome = isAccepted ? std::vector<std::string>{"success"}
                                     : std::vector<std::string>{"fail", url};
                return;
            }
            OnDownloadFailed(version, url, response.IsSuccess() ? "not JSON" : response.error);
            outcome = {"fail", url};
        });
        // Those who wait hear first; analytics learns of it after.
        ReportLoaded();
        if (!outcome.empty()) Fire(BootstrapAnalyticsSignal{kDownloadEvent, outcome});
    };
    platform::Http::Get(url, kDownloadTimeoutSeconds, {this, finish});
}

// Returns why the text is unfit, or an empty text if it passes. `byRules` becomes true only when
// content rules report problems; a wrong shape or an exception leaves it false.
std::string ConfigDataAsset::Trial(const std::string& json, bool& byRules) {
    byRules = false;
    const auto shipped = ContentIndex::Find(ShippedPath(), ".json");
    if (shipped && IsOfAnotherShape(Json::Parse(ContentIndex::Read(*shipped)), Json::Parse(json))) {
        return "it is not of the shipped copy's shape";
    }
    ContentReport report;
    std::string why;
    WhileServing(json, [&] {
        try {
            // An exception ends the round of checks, and its message is returned in place of the
            // count of problems.
            for (const ContentRule::Check check : ContentRule::Of(EnumName(module))) check(report);
        } catch (const std::exception& error) {
            why = error.what();
        }
    });
    if (!why.empty()) return why;
    // What they say quotes values, so only their number is told.
    const auto broken = report.Problems().size();
    byRules = broken > 0;
    return broken == 0 ? "" : Format("it breaks {0} rule(s) of the shipped copy", broken);
}

void ConfigDataAsset::WhileServing(const std::string& json, const std::function<void()>& read) {
    // Taken back whatever the reading finds.
    const auto kept = std::tuple(jsonData, isShippedCopy, isOnTrial, ++revision);
    jsonData = json;
    isShippedCopy = false;
    isOnTrial = true;
    try {
        read();
    } catch (...) {
        std::tie(jsonData, isShippedCopy, isOnTrial, std::ignore) = kept;
        ++revision;
        throw;
    }
    std::tie(jsonData, isShippedCopy, isOnTrial, std::ignore) = kept;
    ++revision;  // whoever read it on trial reads it again
}

bool ConfigDataAsset::Accept(const std::string& version, const std::string& json) {
    // A newer candidate replaces whatever was held back before.
    heldBack.reset();
    bool byRules = false;
    if (const std::string why = Trial(json, byRules); !why.empty()) {
        Log::Error(
            kTag, Format("{0} {1} is refused, and the one in use kept: {2}", Name(), version, why));
        // Rules may look at several files of a module, so a file that breaks one may pass once
        // another has arrived. A wrong shape would stay wrong, so it is not held.
        if (byRules) {
            heldBack.emplace(version, json);
            Held().insert(this);
        }
        return false;
    }
    const VersionedLocalFileDataStore cache = Cache();
    // Worked out before the write, or the latest version could be the new one itself. Keeping this
    // one gives KeptCopy something to step back to.
    const std::string before = cache.HasVersion(currentVersion, configFileName)
                                   ? currentVersion
                                   : cache.GetLatestVersion();
    // If the write fails, the older files stay, and the new text is still served from memory.
    if (cache.WriteData(version, configFileName, json)) {
        Log::Info(kTag, Format("Deleting except - {0} and {1}", version, before));
        cache.ClearAllExceptVersions({version, before});
    }

    // Version, text and flag are all set before OnConfigDataAssetUpdated, so that what it reads is
    // the new file.
    currentVersion = version;
    jsonData = json;
    isShippedCopy = false;
    ++revision;
    Log::Info(kTag, Format("Updated currentVersion to: {0} for {1}", version, configFileName));
    OnConfigDataAssetUpdated();
    // This file may be what another of the module was held back for.
    TryHeldBack(module);
    return true;
}

void ConfigDataAsset::TryHeldBack(Modules module) {
    // Walks a copy, because Accept may add to the set and, through its own call to this method,
    // take from it. The erase below fails for an asset that a nested call has already dealt with,
    // which is then skipped.
    for (ConfigDataAsset* asset : std::set(Held())) {
        if (asset->module != module || !Held().erase(asset) || !asset->heldBack) continue;
        // Taken out into locals, since Accept begins by resetting `heldBack` and would otherwise
        // destroy the text it was handed.
        const auto [version, json] = *std::exchange(asset->heldBack, std::nullopt);
        if (version != asset->firebaseData->versionStr) continue;  // no longer wanted
        Log::Info(kTag, Format("{0} {1} is tried again beside its module's new files",
                               asset->Name(), version));
        if (asset->Accept(version, json)) {
            Fire(BootstrapAnalyticsSignal{kDownloadEvent, {"success"}});
        }
    }
}

void ConfigDataAsset::OnDownloadFailed(const std::string& version, const std::string& url,
                                       const std::string& error) {
    Log::Warning(kTag, "Download Error: " + error + "\nURL: " + url);
    const auto checker = InternetChecker::Instance();
    // Without a checker, or with its kill switch on, no retry is arranged.
    if (!checker || InternetChecker::KillSwitch()) return;
    versionToReDownload = version;
    checker->OnNetworkStatusChanged.Add(this, &ConfigDataAsset::OnNetworkStatusChanged);
}

void ConfigDataAsset::OnNetworkStatusChanged(bool hasConnection) {
    if (!hasConnection) return;
    // Taken off before the retry, as another failure subscribes anew.
    InternetChecker::Instance()->OnNetworkStatusChanged.RemoveAll(this);
    // If 1.3.0 failed and 1.4.0 has been announced since, 1.3.0 is not fetched again.
    if (versionToReDownload == firebaseData->versionStr) OnVersionDataUpdated();
}

void ConfigDataAsset::ReportLoaded() {
    // The list is emptied before the calls, so a callback that queues another caller does not
    // alter the list being walked.
    for (const Action<>& done : std::exchange(waiting, {})) done();
}

std::string ConfigDataAsset::Url(const std::string& version) const {
    const auto config = AWSConfig::GetInstance();
    // With base B, sub-path P, version 1.3.0 and file F this gives B/P/1.3.0/F.json; a submodule
    // asset named S gives B/P/S/1.3.0/F.json.
    return Format("{0}/{1}/{2}{3}/{4}.json", config->BaseUrl(),
                  config->GetModuleConfig(module).URLSubPath, isSubModule ? Name() + "/" : "",
                  version, configFileName);
}

std::string ConfigDataAsset::ShippedPath() const {
    const std::string folder = SubModule().empty() ? "" : SubModule() + "/";
    // Has no extension, since callers add ".json" themselves: Configs/M/F, or Configs/M/S/F with
    // submodule S.
    return Format("Configs/{0}/{1}{2}", EnumName(module), folder, configFileName);
}

std::string ConfigDataAsset::SubModule() const { return isSubModule ? Trim(fileName) : ""; }

// Without a submodule the key ends in the slash, as "M/". Another form would no longer match
// versions already tracked.
std::string ConfigDataAsset::TrackerKey() const { return EnumName(module) + "/" + SubModule(); }

VersionedLocalFileDataStore ConfigDataAsset::Cache() const {
    // Each module has a folder of its own, so clearing old versions of one leaves the others'
    // files alone.
    return {Paths::Data() + "/" + EnumName(module), SubModule()};
}

}  // namespace corvane::persistence
