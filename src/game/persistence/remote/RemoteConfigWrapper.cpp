/*
 * Fetches remote configuration, activates it on request and tells the rest of the game by signals
 * that new values can be read. The getters query the service on each call and keep no copy, so
 * what they return changes once an activation has gone through.
 */
#include "game/persistence/remote/RemoteConfigWrapper.h"

#include "game/core/Core.h"
#include "game/persistence/remote/FirebaseAsset.h"
#include "platform/config/RemoteConfig.h"

namespace corvane::persistence {

using platform::ConfigValue;
using platform::RemoteConfig;

namespace {

constexpr const char* kTag = "RemoteConfig";

// Takes the typed getter as a member pointer, so that the lookup and the conversion share one try
// block; a throw from either ends as a logged T{}, which is zero for a number.
template <class T>
T ReadAs(const std::string& key, const char* kind, T (ConfigValue::*read)() const) {
    try {
        return (RemoteConfig::GetValue(key).*read)();
    } catch (const std::exception& error) {
        Log::Warning(
            kTag, Format("Error occurred when getting {0} value for Remote config Key, ERROR: {1}",
                         kind, error.what()));
        return T{};
    }
}

}  // namespace

void RemoteConfigWrapper::FetchData(bool autoActive, Action<bool> done, double cacheSeconds) {
    RemoteConfig::Fetch(cacheSeconds, [autoActive, done](bool didArrive) {
        if (!didArrive) Log::Info(kTag, "Remote Config Fetch is faulted.");
        // Without autoActive a successful fetch ends here: done hears true, but nothing is
        // activated and no signal is fired.
        if (!didArrive || !autoActive) return done(didArrive);
        RemoteConfig::Activate([done] {
            Fire(RemoteConfigDataFetchedSignal{true});
            // Comes before done, so the callback runs after both signals have been fired.
            AnnounceValues(true);
            done(true);
        });
    });
}

void RemoteConfigWrapper::AnnounceValues(bool wereFetched) {
    Fire(OnFirebaseRemoteConfigDataFetchedSignal{wereFetched});
}

bool RemoteConfigWrapper::IsRemoteValueAvailable(const std::string& key) {
    return !key.empty() && RemoteConfig::GetValue(key).Source == platform::ValueSource::RemoteValue;
}

std::string RemoteConfigWrapper::GetStringValue(const std::string& key) {
    return RemoteConfig::GetValue(key).StringValue;
}

std::int64_t RemoteConfigWrapper::GetLongValue(const std::string& key) {
    return ReadAs(key, "long", &ConfigValue::LongValue);
}

}  // namespace corvane::persistence
