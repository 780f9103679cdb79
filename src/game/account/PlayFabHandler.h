#pragma once

#include "game/account/login/LoginHandler.h"
#include "game/account/save/ConflictManager.h"
#include "game/core/signals/CommonSignals.h"

namespace corvane::account {

/// The hub of login and cloud save, for the whole run. It logs in at launch the way the player last
/// did, keeps the server's time, says when the game may start, and uploads what changes.
class PlayFabHandler : public SceneSingleton<PlayFabHandler> {
    COMPONENT(PlayFabHandler, SceneSingleton<PlayFabHandler>, preLoginConditionToBePass,
              autoSyncInterval)

public:
    /// The end of every way through start-up, and of a change of player.
    void ReadyToStartMainGame();
    bool HasGameStarted() const { return hasGameStarted; }

    void GetServerTime();
    bool DidFetchServerTime() const { return didFetchServerTime; }
    /// For testers: the title data's "DebugTimestamp" while "DebugTimeEnabled" is true.
    void GetDebugTime();
    void SetAutoSyncInterval(float seconds);

    LoginHandler loginHandler;
    ReadWriteManager readWriteManager;
    ConflictManager conflictManager{readWriteManager, [this] { ReadyToStartMainGame(); }};

private:
    void OnEnable() override;
    void Start() override;
    void OnApplicationPause(bool isPaused) override;

    void PreLoginConditionPassed(const std::string& condition);
    void StartLoginProcess();
    void LoginWith(AuthenticationType type, const Json& data);
    void OnLoginRequested(const backend::LoginWithSignal& request);
    void NoteLoginType() const;
    void SetServerTime(DateTime utc);
    void SyncPendingData() { readWriteManager.Flush({}); }

    /// The names of the `CheckLoginSignal`s that the login at launch waits for.
    std::vector<std::string> preLoginConditionToBePass;
    float autoSyncInterval = 150;  ///< seconds

    int autoSyncSchedularId = -1;
    bool isLoginStarted = false;
    bool hasGameStarted = false;
    bool didFetchServerTime = false;
};

}  // namespace corvane::account
