#include "game/flow/startup/Bootstrap.h"

#include "engine/support/Boundary.h"
#include "engine/support/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/network/InternetChecker.h"
#include "game/core/signals/BootstrapAnalyticsSignal.h"
#include "game/core/states/LoadingScreenDataSO.h"
#include "game/persistence/configdownloads/ConfigDataAssetFetcher.h"
#include "game/persistence/remote/RemoteConfigWrapper.h"
#include "platform/config/RemoteConfig.h"
#include "platform/http/Http.h"
#include "platform/http/Network.h"

namespace corvane::flow {
namespace {

using platform::Network;
using platform::RemoteConfig;

constexpr char kInitFailedEvent[] = "firebase_init_fail";
constexpr float kProgressWhenBegun = 0.15f;
/// Of each frame while the bootstrap waits for its answers.
constexpr double kReadAheadSeconds = 0.004;
constexpr float kProgressWhenReady = 0.5f;

bool isWaitingOnFrames = false;

void FetchFromServer(Action<bool> done) { RemoteConfig::Fetch(0, std::move(done)); }

}  // namespace

bool IsStartupWaitingOnFrames() { return isWaitingOnFrames; }

REGISTER(Bootstrap);

void Bootstrap::Start() {
    isWaitingOnFrames = true;
    StartRoutine(Run());
    StartRoutine(ReadAheadTemplates());
}

void Bootstrap::OnDestroy() { isWaitingOnFrames = false; }

// The next scene wakes every feature and the state machine at once, in one frame. The originals of
// the templates that they copy are built now, a little each frame, while this scene waits. The
// first frame is not one of those: it makes the loading screen's first picture.
Routine Bootstrap::ReadAheadTemplates() {
    co_await NextFrame();
    std::vector<std::string> paths;
    for (const char* ending : {".flow.xml", ".in-game.xml", ".in-splash.xml"}) {
        for (const std::string& path : ContentIndex::EndingWith(ending)) paths.push_back(path);
    }
    double frameEnd = Clock::WallSeconds() + kReadAheadSeconds;
    for (const std::string& path : paths) {
        if (Clock::WallSeconds() > frameEnd) {
            co_await NextFrame();
            frameEnd = Clock::WallSeconds() + kReadAheadSeconds;
        }
        const AnyTemplate file(path.substr(0, path.rfind('.')));
        Guard(path, [&] { file.Root(); });
    }
}

Routine Bootstrap::Run() {
    LoadingScreenDataSO::Me().UpdateData(kProgressWhenBegun);
    while (true) {
        co_await UpdateConfigs();
        if (isOk) break;
        Log::Warning("Bootstrap", "Remote configuration is out of reach");
        Fire(BootstrapAnalyticsSignal{kInitFailedEvent});
        if (InternetChecker::KillSwitch()) break;
        co_await WaitToRetry();
    }
    while (!InternetChecker::KillSwitch()) {
        co_await CheckOnlineLink();
        if (isOk) break;
        co_await WaitToRetry();
    }
    LoadingScreenDataSO::Me().UpdateData(kProgressWhenReady);
    // The next scene takes this one's place as it wakes; one that fails to load leaves it here.
    const auto load = Scenes::LoadAsync(nextSceneName);
    co_await Until([&] { return load->IsDone(); });
    isWaitingOnFrames = false;
}

Routine Bootstrap::UpdateConfigs() {
    ShowOneOf(connectingToServerMessage);
    isOk = Preferences::GetInt(kInitialisedOnceKey) != 0;
    if (!isOk) co_await CheckOnlineLink();
    const Action<Action<bool>> checkDependencies = &RemoteConfig::CheckDependencies;
    if (isOk) co_await Ask(checkDependencies);
    Preferences::SetInt(kConnectionStatusKey, isOk);
    if (!isOk) co_return;
    Preferences::SetInt(kInitialisedOnceKey, 1);

    ShowOneOf(fetchingConfigsMessage);
    const Action<Action<bool>> fetch = &FetchFromServer;
    co_await Ask(fetch);
    if (!isOk) co_return;
    const Action<Action<bool>> activate = &RemoteConfig::Activate;
    co_await Ask(activate);
    if (isOk) persistence::RemoteConfigWrapper::AnnounceValues(true);
    // Also with unchanged values: an earlier launch may have failed to download a module.
    const Action<Action<bool>> refreshModules(
        configDataAssetFetcher,
        &persistence::ConfigDataAssetFetcher::FetchAndLoadS3ConfigsAndCallback);
    co_await Ask(refreshModules);
    isOk = true;
}

Routine Bootstrap::CheckOnlineLink() {
    const auto request = platform::Http::Get(Network::kProbePath, networkCheckRequestTimeout);
    co_await request;
    isOk = request.Response().IsSuccess();
}

Routine Bootstrap::Ask(Action<Action<bool>> request) {
    isAnswered = false;
    request({this, [this](bool answer) {
                 isOk = answer;
                 isAnswered = true;
             }});
    co_await Until([this] { return isAnswered; });
}

// A server can fail while the network stays up, so this waits for a timer as well.
Routine Bootstrap::WaitToRetry() {
    ShowOneOf(waitingMessage);
    const bool wasReachable = Network::IsReachable();
    const double retryAt = Clock::RealTime() + retrySeconds;
    isWaitingOnFrames = false;
    co_await Until(
        [&] { return Clock::RealTime() >= retryAt || (!wasReachable && Network::IsReachable()); });
    isWaitingOnFrames = true;
}

void Bootstrap::ShowOneOf(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    infoTextMessage->SetKey(keys[Random::Cosmetic().Range(0, static_cast<int>(keys.size()))]);
}

}  // namespace corvane::flow
