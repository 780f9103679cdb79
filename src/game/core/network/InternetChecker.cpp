/*
 * Runs one loop that sends a request, stores whether it succeeded, and acts when the answer
 * differs from the one before. Listeners hear of a change first; then a loss starts a delay, after
 * which the cover may appear. Arriving at the landing scene joins the same path. One method
 * switches the cover, working afresh from connection, scene and kill switch, so a timer started
 * earlier acts on the facts of the moment it ends.
 */
#include "game/core/network/InternetChecker.h"

#include "engine/support/Boundary.h"
#include "game/core/level/Levels.h"
#include "game/core/network/InternetCheckSettings.h"
#include "game/core/signals/BootstrapAnalyticsSignal.h"
#include "platform/http/Http.h"
#include "platform/http/Network.h"

namespace corvane::core {

REGISTER(InternetChecker);

namespace {

constexpr char kLogTag[] = "Internet Checker";
constexpr char kLandingScene[] = "01_LandingScreen";

InternetCheckSettings RemoteSettings() { return CurrentInternetCheckSettings(); }

bool IsLaunching() {
    return Scenes::ActiveName() == "Startup" || Scenes::ActiveName() == "00_Splash";
}

platform::WebRequest SendCheck() {
    const std::string url = RemoteSettings().urlToCheckInternet;
    return platform::Http::Get(url.empty() ? platform::Network::kProbePath : url,
                               RemoteSettings().timeOut);
}

}  // namespace

bool InternetChecker::KillSwitch() { return RemoteSettings().killSwitch; }

bool InternetChecker::IsActive() {
    return Instance() && Instance()->noInternetPopupParent->IsActiveSelf();
}

void InternetChecker::Start() {
    Scenes::Changed().Add(this, &InternetChecker::OnSceneChanged);
    StartRoutine(CheckPeriodically());
}

Routine InternetChecker::CheckPeriodically() {
    while (!KillSwitch()) {
        const platform::WebRequest request = SendCheck();
        co_await request;
        LogResult(request.Response());
        SetCurrentState(request.Response().IsSuccess());
        checkedInternetConnectionOnce = true;
        // The two fields start as true and false, so a failed first check counts as a change,
        // while a successful one tells listeners nothing.
        if (std::exchange(previousState, currentState) != currentState) HandleChange();
        const bool isUrgent = buffer.IsRunning() || IsActive();
        // Game time: the checks rest while the game stands still.
        co_await Seconds(isUrgent ? internetCheckTimeDuringBufferTime
                                  : RemoteSettings().internetCheckInterval);
    }
    // The switch ended the loop, so a cover still on screen has to come down here.
    ApplyPopupRule();
}

void InternetChecker::LogResult(const platform::HttpResponse& response) {
    if (response.IsSuccess()) {
        Log::Info(kLogTag, "Internet is available (WebRequest successful)");
    } else if (response.error == platform::kRequestTimeout) {
        Log::Info(kLogTag, "No internet connection (Timeout)");
    } else {
        Log::Info(kLogTag, "No internet connection. Error: " + response.error);
    }
}

void InternetChecker::SetCurrentState(bool isOnline) {
    if (isOnline == currentState) return;
    currentState = isOnline;
    Log::Info(kLogTag, Format("Current State:{0}", currentState));
}

void InternetChecker::HandleChange() {
    Guard(kLogTag, [&] { OnNetworkStatusChanged(currentState); });
    Log::Info(kLogTag,
              Format("Network status changed: {0} ({1})",
                     currentState ? "Connected" : "Disconnected", platform::Network::Type()));
    UpdatePopupVisibility(false);
    if (!currentState) {
        Fire(BootstrapAnalyticsSignal{
            "offline", {"offline_popup", IsLaunching() ? "app_launch" : "post_launch"}});
    }
    Log::Info(kLogTag, Format("PreviousState State:{0}", currentState));
}

void InternetChecker::OnSceneChanged() {
    // Before the first answer `currentState` is false though nothing has been tested; the flag
    // keeps that from raising the cover.
    if (Scenes::ActiveName() == kLandingScene && checkedInternetConnectionOnce) {
        Log::Info(kLogTag, "SceneName : " + Scenes::ActiveName() + " Updating Popup Visibility");
        UpdatePopupVisibility(true);
    }
}

// A showing cover is decided on again at once, and a running delay is left to finish. With a delay
// of 30 s, a connection lost at 0 s and back for good at 12 s leaves the timer going; it then
// finds `currentState` true and shows nothing.
void InternetChecker::UpdatePopupVisibility(bool allowImmediate) {
    if (IsActive()) return ApplyPopupRule();
    if (buffer.IsRunning() || currentState) return;
    const float delay = allowImmediate || IsLaunching() ? 0 : RemoteSettings().bufferTime;
    buffer = After(delay, {this, &InternetChecker::ApplyPopupRule});
}

// A delay that ends during a level shows nothing; the landing scene asks again.
void InternetChecker::ApplyPopupRule() {
    noInternetPopupParent->SetActive(
        !currentState && Scenes::ActiveName() != level::kGameplayScene && !KillSwitch());
}

}  // namespace corvane::core
