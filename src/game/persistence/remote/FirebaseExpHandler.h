#pragma once

#include <map>
#include <string>

#include "engine/Engine.h"
#include "game/persistence/remote/RemoteConfigWrapper.h"

namespace corvane::persistence {

/// Reads remote values that are wrapped in an experiment:
/// `{"runningStatus": true, "experimentName": "…", "variantName": "…", "value": …}`.
class FirebaseExpHandler {
public:
    /// A default `T` if the value is absent or unfit.
    template <class T>
    T GetData(const std::string& key) {
        const std::string text = RemoteConfigWrapper::GetStringValue(key);
        if (text.empty()) return T{};
        const auto experiment = TryFromJsonText<Experiment<T>>(text);
        if (!experiment || !experiment->runningStatus) {
            Log::Warning("RemoteConfig", "Exception in getting firebase data: " + key);
            return T{};
        }
        if (*experiment->runningStatus)
            dataDict.emplace(experiment->experimentName, experiment->variantName);
        return experiment->value;
    }

    /// The first variant seen of each running experiment.
    std::map<std::string, std::string> dataDict;

private:
    template <class T>
    struct Experiment {
        std::optional<bool> runningStatus;
        std::string experimentName;
        std::string variantName;
        T value{};
        FIELDS(runningStatus, experimentName, variantName, value)
    };
};

}  // namespace corvane::persistence
