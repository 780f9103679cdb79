#pragma once

#include "game/core/Core.h"
#include "game/flow/public/Startup.h"

namespace corvane::engine {
class Text;
}
namespace corvane::persistence {
class ConfigDataAssetFetcher;
}

namespace corvane::flow {

/// Runs in the first scene, before any player data is touched: it fetches the remote values, lets
/// the configuration modules catch up, and loads the next scene. With no connection it waits and
/// tries again, unless the remote kill switch allows an offline start.
class Bootstrap : public Component {
    COMPONENT(Bootstrap, Component, infoTextMessage, connectingToServerMessage,
              fetchingConfigsMessage, waitingMessage, configDataAssetFetcher, nextSceneName,
              networkCheckRequestTimeout, retrySeconds)

public:
    static constexpr char kInitialisedOnceKey[] = "FIREBASE_INITIALISED_ONCE";

private:
    void Start() override;
    void OnDestroy() override;
    Routine Run();
    Routine ReadAheadTemplates();
    /// These leave their outcome in `isOk`.
    Routine UpdateConfigs();
    Routine CheckOnlineLink();
    Routine Ask(Action<Action<bool>> request);
    Routine WaitToRetry();
    void ShowOneOf(const std::vector<std::string>& keys);

    Ref<Text> infoTextMessage;
    std::vector<std::string> connectingToServerMessage;
    std::vector<std::string> fetchingConfigsMessage;
    std::vector<std::string> waitingMessage;
    Ref<persistence::ConfigDataAssetFetcher> configDataAssetFetcher;
    std::string nextSceneName;
    float networkCheckRequestTimeout = 3;
    float retrySeconds = 5;
    bool isOk = false;
    bool isAnswered = false;
};

}  // namespace corvane::flow
