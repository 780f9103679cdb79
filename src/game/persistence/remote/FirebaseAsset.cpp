#include "game/persistence/remote/FirebaseAsset.h"

#include "engine/reflect/ValueError.h"
#include "game/core/Core.h"
#include "game/persistence/remote/RemoteConfigWrapper.h"

namespace corvane::persistence {

REGISTER(FirebaseAsset);

bool FirebaseAsset::IsSyncedWithServer() const {
    return RemoteConfigWrapper::IsRemoteValueAvailable(key);
}

void FirebaseAsset::OnEnable() {
    SignalManager::Subscribe(this, &FirebaseAsset::HandleFirebaseDataFetched);
    SignalManager::Subscribe(this, &FirebaseAsset::HandleRecheck);
    OnFirebaseDataFetched();
}

void FirebaseAsset::HandleFirebaseDataFetched(const OnFirebaseRemoteConfigDataFetchedSignal&) {
    OnFirebaseDataFetched();
}

void FirebaseAsset::HandleRecheck(const RemoteValuesRecheckSignal&) {
    if (wasRemoteValueRefused) OnFirebaseDataFetched();
}

// Values are never logged: some of them are keys.
void FirebaseAsset::OnFirebaseDataFetched() {
    const std::string text = RemoteConfigWrapper::GetStringValue(key);
    wasRemoteValueRefused = false;
    if (text.empty()) return;
    try {
        Deserialize(text);
    } catch (const std::exception& error) {
        wasRemoteValueRefused = true;
        return Log::Warning("RemoteConfig", "Ignoring the value of " + key + ": " + error.what());
    }
    OnUpdatedValues();
}

void FirebaseAsset::Deserialize(const std::string& text) {
    const auto json = Json::TryParse(text);
    if (!json || !json->IsObject()) throw ValueError("not a JSON object");
    if (!(*json)["overrideDefaults"].AsBool(true)) return;

    const FieldList fields = GetFields();
    const Json before = WriteFields(fields);
    try {
        ReadFields(fields, *json, Reader{});
        if (!AreValuesUsable()) throw ValueError("not usable");
        // The rules of the shipped values, so that what the content check refuses at home, as a
        // reward that is not in the catalogue, is not taken from afar either. What they say
        // quotes values, so only their number is told.
        ContentReport report;
        Check(report);
        if (const auto broken = report.Problems().size(); broken > 0) {
            throw ValueError(Format("it breaks {0} rule(s) of the shipped values", broken));
        }
    } catch (...) {
        ReadFields(fields, before, Reader{});
        throw;
    }
    if (isExperimentOn) Fire(ExperimentAnalyticsValues{experimentName, variantName});
}

}  // namespace corvane::persistence
