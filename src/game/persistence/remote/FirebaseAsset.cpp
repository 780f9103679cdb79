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
    OnFirebaseDataFetched();
}

void FirebaseAsset::HandleFirebaseDataFetched(const OnFirebaseRemoteConfigDataFetchedSignal&) {
    OnFirebaseDataFetched();
}

// Values are never logged: some of them are keys.
void FirebaseAsset::OnFirebaseDataFetched() {
    const std::string text = RemoteConfigWrapper::GetStringValue(key);
    if (text.empty()) return;
    try {
        Deserialize(text);
    } catch (const std::exception& error) {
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
    } catch (...) {
        ReadFields(fields, before, Reader{});
        throw;
    }
    if (isExperimentOn) Fire(ExperimentAnalyticsValues{experimentName, variantName});
}

}  // namespace corvane::persistence
