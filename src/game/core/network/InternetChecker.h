#pragma once

#include "game/core/Core.h"
#include "platform/http/HttpMessage.h"

namespace corvane::core {

/// Tests the connection every so often, and covers the game while there is none. A loss gets a
/// buffer period in which to mend itself, except at launch, and never interrupts a level.
class InternetChecker : public SceneSingleton<InternetChecker> {
    COMPONENT(InternetChecker, SceneSingleton<InternetChecker>, noInternetPopupParent,
              internetCheckTimeDuringBufferTime)

public:
    /// While the remote switch is on, nothing is tested and nothing should wait for the network.
    static bool KillSwitch();
    /// Whether the no-internet cover is showing.
    static bool IsActive();
    /// False until a check has succeeded.
    bool HasInternetConnection() const { return currentState; }

    Event<bool> OnNetworkStatusChanged;

private:
    void Start() override;
    Routine CheckPeriodically();
    void LogResult(const platform::HttpResponse& response);
    void SetCurrentState(bool isOnline);
    void HandleChange();
    void OnSceneChanged();
    void UpdatePopupVisibility(bool allowImmediate);
    void ApplyPopupRule();

    Ref<GameObject> noInternetPopupParent;
    float internetCheckTimeDuringBufferTime = 2;

    RoutineHandle buffer;
    bool previousState = true;
    bool currentState = false;
    bool checkedInternetConnectionOnce = false;
};

}  // namespace corvane::core
